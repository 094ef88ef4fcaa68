#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ap {

// Both as written: the name keeps its case and the value its quotes.
struct Attribute
{
    std::u16string_view name;
    std::u16string_view value;
};

using Attributes = std::span<const Attribute>;

// The value without a matching pair of quotes around it.
std::u16string_view Unquote(std::u16string_view value);

// The value of the first attribute of that name, which is given in lower case.
std::optional<std::u16string_view> FindAttribute(Attributes attributes, std::string_view name);

// The values of both attributes, or nothing.
std::optional<std::pair<std::u16string_view, std::u16string_view>>
FindAttributes(Attributes attributes, std::string_view firstName, std::string_view secondName);

// Collects the attributes of one tag after another in the same buffer. The tokenizer appends to a piece of
// text, and then commits the piece as a name or a value.
class AttributeCollector
{
public:
    // A hostile tag never ends. What lies beyond these limits is dropped.
    static constexpr std::size_t kMaxAttributes = 4096;
    static constexpr std::size_t kMaxCharacters = std::size_t{1} << 20;

    void Clear() noexcept;

    void Append(std::u16string_view text);
    void DiscardPiece() noexcept;

    // False when the piece does not end with a slash.
    bool RemoveTrailingSlash() noexcept;

    // The piece becomes the value of the last attribute when one was announced, and a new name otherwise.
    void Commit(bool valueFollows);

    // Valid until the next change.
    Attributes Get() const noexcept { return m_attributes; }

private:
    void Grow(std::size_t needed);

    std::unique_ptr<char16_t[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_pieceStart = 0;
    std::size_t m_pieceEnd = 0;
    bool m_pieceCut = false;
    bool m_endsWithSlash = false;

    std::vector<Attribute> m_attributes;
    bool m_valuePending = false;
    bool m_lastNameDropped = false;
};

} // namespace ap
