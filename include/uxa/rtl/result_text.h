#pragma once

#include "uxa/rtl/result.h"
#include "uxa/rtl/string.h"

#include <iosfwd>

namespace uxa {

const char16_t* GenericResultCodeText(result_t code) noexcept;
const char16_t* PlatformResultCodeText(result_t code) noexcept;

// The text of any code, from the table of its family.
wstring_t ResultCodeText(result_t code);

// Writes "0x" and eight lower-case hexadecimal digits.
void FormatResultCodeHex(std::ostream& stream, result_t code);

} // namespace uxa
