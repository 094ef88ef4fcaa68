/*
 * Converts between bytes and UTF-16 with ICU's macros, losing no byte that is not UTF-8. ToUtf16
 * gives each such byte a unit from 0xDC80 to 0xDCFF; ToUtf8 finds these through IsStrayByte and
 * restores the byte.
 */
#include "host/utf8.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace host {
namespace {

constexpr UChar32 kStrayByteBase = 0xDC00;
constexpr UChar32 kReplacement = 0xFFFD;

bool IsStrayByte(UChar32 character)
{
    return character >= kStrayByteBase + 0x80 && character <= kStrayByteBase + 0xFF;
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // Starting at 0 makes empty text valid; U8_NEXT sets a negative value at a malformed sequence,
    // which ends the loop.
    UChar32 character = 0;
    for (std::size_t read = 0; read < text.size() && character >= 0;)
        U8_NEXT(bytes, read, text.size(), character);
    return character >= 0;
}

std::u16string ToUtf16(std::string_view text)
{
    // No character takes more units than bytes.
    std::u16string wide(text.size(), u'\0');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t written = 0;
    for (std::size_t read = 0; read < text.size();) {
        const std::size_t start = read;
        UChar32 character = 0;
        U8_NEXT(bytes, read, text.size(), character);
        if (character < 0) {
            character = kStrayByteBase + bytes[start];
            // U8_NEXT may have passed several bytes of a broken sequence. Stepping back keeps them
            // all: E2 82 41 gives DCE2, DC82, 0041.
            read = start + 1;
        }
        U16_APPEND_UNSAFE(wide, written, character);
    }
    wide.resize(written);
    return wide;
}

std::string ToUtf8(std::u16string_view text)
{
    // A surrogate pair needs four bytes, but for two units.
    constexpr std::size_t kMaxBytesPerUnit = 3;
    std::string narrow(text.size() * kMaxBytesPerUnit, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(narrow.data());
    std::size_t written = 0;
    for (std::size_t read = 0; read < text.size();) {
        UChar32 character = 0;
        U16_NEXT(text, read, text.size(), character);
        // Comes before the surrogate test, which stray units would also meet and so turn into
        // U+FFFD.
        if (IsStrayByte(character))
            bytes[written++] = static_cast<std::uint8_t>(character - kStrayByteBase);
        else
            U8_APPEND_UNSAFE(bytes, written, U_IS_SURROGATE(character) ? kReplacement : character);
    }
    narrow.resize(written);
    return narrow;
}

} // namespace host
