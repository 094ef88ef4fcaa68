/*
 * Keeps the names and values of a tag in one buffer and finds them by name. Text is appended to an
 * open piece; committing it makes it a name or a value and starts the next piece right behind it.
 * The attributes are views into the buffer, so growing it has to move them too. Clearing keeps the
 * buffer for the next tag.
 */
#include "ap/html/attributes.h"

#include "ap/html/wide_text.h"

#include <algorithm>
#include <bit>

namespace ap {

std::u16string_view Unquote(std::u16string_view value)
{
    // The size check keeps a lone quote from matching itself as both ends.
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<std::u16string_view> FindAttribute(Attributes attributes, std::string_view name)
{
    for (const Attribute& attribute : attributes) {
        if (EqualsLowered(attribute.name, name))
            return attribute.value;
    }
    return std::nullopt;
}

std::optional<std::pair<std::u16string_view, std::u16string_view>>
FindAttributes(Attributes attributes, std::string_view firstName, std::string_view secondName)
{
    const auto first = FindAttribute(attributes, firstName);
    const auto second = FindAttribute(attributes, secondName);
    if (!first || !second)
        return std::nullopt;
    return std::pair(*first, *second);
}

void AttributeCollector::Clear() noexcept
{
    m_attributes.clear();
    m_valuePending = false;
    m_lastNameDropped = false;
    m_pieceStart = 0;
    DiscardPiece();
}

void AttributeCollector::Append(std::u16string_view text)
{
    if (text.empty())
        return;
    m_endsWithSlash = text.back() == u'/';
    if (text.size() > m_capacity - m_pieceEnd) [[unlikely]] {
        Grow(m_pieceEnd + text.size());
        // At the largest capacity only what still fits is stored, and the flag records that the
        // end of the text is missing.
        m_pieceCut = text.size() > m_capacity - m_pieceEnd;
        text = text.substr(0, m_capacity - m_pieceEnd);
    }
    std::ranges::copy(text, m_buffer.get() + m_pieceEnd);
    m_pieceEnd += text.size();
}

void AttributeCollector::DiscardPiece() noexcept
{
    m_pieceEnd = m_pieceStart;
    m_pieceCut = false;
    m_endsWithSlash = false;
}

bool AttributeCollector::RemoveTrailingSlash() noexcept
{
    // In a cut piece the slash was seen but not stored, so there is nothing to take off.
    if (m_endsWithSlash && !m_pieceCut)
        --m_pieceEnd;
    return std::exchange(m_endsWithSlash, false);
}

void AttributeCollector::Commit(bool valueFollows)
{
    const std::u16string_view piece(m_buffer.get() + m_pieceStart, m_pieceEnd - m_pieceStart);
    if (!m_valuePending) {
        // The value of a dropped name must be dropped as well, or it would overwrite that of the
        // last stored attribute.
        m_lastNameDropped = m_attributes.size() == kMaxAttributes;
        if (!m_lastNameDropped)
            m_attributes.push_back({piece, {}});
    } else if (!m_lastNameDropped) {
        m_attributes.back().value = piece;
    }
    m_valuePending = valueFollows;
    m_pieceStart = m_pieceEnd;
    DiscardPiece();
}

void AttributeCollector::Grow(std::size_t needed)
{
    constexpr std::size_t kFirstCapacity = 512;
    if (m_capacity == kMaxCharacters)
        return;

    // A need of 600 characters gives 1024, and a need beyond the maximum gives the maximum, which
    // is a power of two itself.
    const std::size_t capacity = std::bit_ceil(std::clamp(needed, kFirstCapacity, kMaxCharacters));
    auto buffer = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy_n(m_buffer.get(), m_pieceEnd, buffer.get());

    const auto moved = [&](std::u16string_view text) {
        // An attribute without a value holds a view that points nowhere, so no offset may be
        // computed from it.
        return text.empty() ? std::u16string_view()
                            : std::u16string_view(&buffer[text.data() - m_buffer.get()], text.size());
    };
    for (Attribute& attribute : m_attributes)
        attribute = {moved(attribute.name), moved(attribute.value)};
    // The old buffer is released only now, because the offsets above are measured from its start.
    m_buffer = std::move(buffer);
    m_capacity = capacity;
}

} // namespace ap
