#pragma once

#include "ap/ascii.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace ap {

// Compares without regard to the case of "A" to "Z"; `lower` is ASCII in lower case.
constexpr bool EqualsLowered(std::u16string_view text, std::string_view lower) noexcept
{
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char16_t ch, char wanted) {
        return ToAsciiLower(ch) == static_cast<unsigned char>(wanted);
    });
}

constexpr bool StartsWithLowered(std::u16string_view text, std::string_view lower) noexcept
{
    return EqualsLowered(text.substr(0, lower.size()), lower);
}

std::u16string_view TrimSpace(std::u16string_view text) noexcept;

// A text that holds a surrogate, even a well-formed pair, converts to nothing. The first form reuses a
// buffer.
void WideToUtf8(std::u16string_view wide, std::string& utf8);
std::string WideToUtf8(std::u16string_view wide);

} // namespace ap
