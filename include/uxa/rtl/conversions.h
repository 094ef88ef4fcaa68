#pragma once

#include "uxa/rtl/string.h"

#include <string_view>
#include <typeinfo>

namespace uxa {

// What a failed conversion throws. The standard class's own text differs from library to library.
class BadCast : public std::bad_cast
{
public:
    const char* what() const noexcept override { return "bad cast"; }
};

// Every byte becomes the code unit of the same value. A zero byte throws BadCast.
wstring_t NarrowToWide(std::string_view text);

// A zero byte throws BadCast.
string_t StdToFrameworkNarrow(std::string_view text);

void AssignUtf16Range(const char16_t* begin, const char16_t* end, wstring_t& target);

} // namespace uxa
