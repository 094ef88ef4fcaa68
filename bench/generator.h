#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace bench {

// Made-up material. The same calls give the same bytes in every run.
class Generator
{
public:
    std::size_t Below(std::size_t limit) { return m_random() % limit; }

    template <class Items>
    const auto& OneOf(const Items& items)
    {
        return items[Below(std::size(items))];
    }

    std::string Syllables(std::size_t count);
    // Letters and digits without any order, like the tracking id in a link.
    std::string Token(std::size_t size);
    std::string Url();

    // Both are a little longer than asked for. The page is harmless, and lacks its closing tags.
    std::string Prose(std::size_t size);
    std::string Page(std::size_t size);

    // A square PNG of text and coloured shapes, like a scanned leaflet.
    std::string Picture(int side);

private:
    std::string Word();
    std::string Fill(std::string_view form);

    std::mt19937 m_random;
};

} // namespace bench
