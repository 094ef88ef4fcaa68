#pragma once

#include <concepts>

// The character classes of the "C" locale, for bytes and for wide units. <cctype> would follow the process's
// locale, which belongs to the host.
namespace ap {

// Blank, tab, line feed, vertical tab, form feed and carriage return.
template <std::integral Char>
constexpr bool IsAsciiSpace(Char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <std::integral Char>
constexpr bool IsAsciiDigit(Char c) noexcept
{
    return c >= '0' && c <= '9';
}

template <std::integral Char>
constexpr Char ToAsciiLower(Char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <std::integral Char>
constexpr bool IsAsciiLetter(Char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

template <std::integral Char>
constexpr bool IsAsciiAlnum(Char c) noexcept
{
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}

template <std::integral Char>
constexpr bool IsAsciiHexDigit(Char c) noexcept
{
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace ap
