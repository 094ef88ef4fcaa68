#pragma once

#include "ap/html/text_handler.h"

#include <array>
#include <cstddef>

namespace ap {

// Decodes character references on the way to another handler. One that it does not know passes as written.
class EntitiesTextHandler final : public TextHandlerI
{
public:
    explicit EntitiesTextHandler(TextHandlerI& next) noexcept : m_next(next) {}

    void addText(std::u16string_view text) override;
    void endBlock() override;

private:
    static constexpr std::size_t kLongestName = 10;

    void Collect(char16_t ch);
    void GiveUp();

    TextHandlerI& m_next;
    // The reference under way, from its "&" to the character that settles it.
    std::array<char16_t, kLongestName + 2> m_reference{};
    std::size_t m_size = 0;
};

} // namespace ap
