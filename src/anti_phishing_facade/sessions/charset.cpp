/*
 * Compares charset names by lowering the declared name alone.
 */
#include "anti_phishing_facade/sessions/charset.h"

#include "ap/ascii.h"

#include <algorithm>

namespace anti_phishing_facade {

bool IsCharset(std::string_view name, std::string_view known) noexcept
{
    // "UTF-8" equals "utf-8"; a trailing space makes the lengths differ and fails.
    return std::ranges::equal(name, known, {}, ap::ToAsciiLower<char>);
}

bool IsUtf8Charset(std::string_view name) noexcept
{
    return IsCharset(name, kUtf8Charset) || IsCharset(name, "utf8");
}

} // namespace anti_phishing_facade
