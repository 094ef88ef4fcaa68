/*
 * Trims white space from 16-bit text and converts it to UTF-8. A first pass finds out whether the
 * text is pure ASCII and can be copied unit by unit; otherwise a second one looks for surrogates,
 * and then each unit is encoded on its own.
 */
#include "ap/html/wide_text.h"

#include <functional>
#include <numeric>

namespace ap {
namespace {

bool IsSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

void AppendUtf8(char16_t unit, std::string& utf8)
{
    const auto append = [&](int byte) { utf8.push_back(static_cast<char>(byte)); };
    if (unit < 0x80)
        return append(unit);
    if (unit < 0x800) {
        append(0xC0 | unit >> 6);
    } else {
        // 0x20AC, for example, becomes E2 82 AC.
        append(0xE0 | unit >> 12);
        append(0x80 | (unit >> 6 & 0x3F));
    }
    append(0x80 | (unit & 0x3F));
}

} // namespace

std::u16string_view TrimSpace(std::u16string_view text) noexcept
{
    while (!text.empty() && IsAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

void WideToUtf8(std::u16string_view wide, std::string& utf8)
{
    // Nearly every link is ASCII, and for that the compiler can vectorise both passes.
    if (std::accumulate(wide.begin(), wide.end(), char16_t{0}, std::bit_or<char16_t>()) < 0x80) {
        // The OR keeps any bit set in any unit, so below 0x80 all are ASCII; an empty text gives
        // 0.
        utf8.resize(wide.size());
        std::ranges::transform(wide, utf8.begin(), [](char16_t unit) { return static_cast<char>(unit); });
        return;
    }

    // A text with a surrogate must not leave the buffer's previous content behind.
    utf8.clear();
    if (std::ranges::none_of(wide, IsSurrogate)) {
        for (const char16_t unit : wide)
            AppendUtf8(unit, utf8);
    }
}

std::string WideToUtf8(std::u16string_view wide)
{
    std::string utf8;
    WideToUtf8(wide, utf8);
    return utf8;
}

} // namespace ap
