#pragma once

#include "uxa/rtl/result.h"

#include <cstdint>
#include <string>

namespace anti_phishing_facade::internal {

// Eight upper-case digits.
std::string HexText(std::uint32_t value);

// A failure throws std::runtime_error: `lead`, then the code as a signed decimal or as HexText.
void RequireSuccess(uxa::result_t result, const char* lead);
void RequireSuccessHex(uxa::result_t result, const char* lead);

// Throws std::runtime_error with just the text.
void Require(bool condition, const char* failure);

} // namespace anti_phishing_facade::internal
