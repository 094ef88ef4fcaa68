#pragma once

#include "ap/ascii.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace lex {

// Takes the leading digits off the text. Empty, and the text unchanged, when there are none or they are
// beyond 32 bits.
constexpr std::optional<std::uint32_t> TakeDecimal(std::u16string_view& text) noexcept
{
    std::uint64_t number = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && ap::IsAsciiDigit(text[digits]); ++digits) {
        number = number * 10 + (text[digits] - u'0');
        if (number > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    text.remove_prefix(digits);
    return static_cast<std::uint32_t>(number);
}

} // namespace lex
