#pragma once

#include "uxa/rtl/result.h"

#include <cstdint>
#include <string>

namespace uxa {

// Eight upper-case digits.
std::string HexText(std::uint32_t value);

// A failure throws std::runtime_error: `lead`, then the code as a signed decimal or as HexText.
void RequireSuccess(result_t result, const char* lead);
void RequireSuccessHex(result_t result, const char* lead);

// Throws std::runtime_error with just the text.
void Require(bool condition, const char* failure);

} // namespace uxa
