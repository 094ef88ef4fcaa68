#include "uxa/rtl/checked_result.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>

namespace uxa {

std::string HexText(std::uint32_t value)
{
    char text[sizeof("FFFFFFFF")];
    std::snprintf(text, sizeof(text), "%08" PRIX32, value);
    return text;
}

void RequireSuccess(result_t result, const char* lead)
{
    if (Failed(result))
        throw std::runtime_error(lead + std::to_string(result));
}

void RequireSuccessHex(result_t result, const char* lead)
{
    if (Failed(result))
        throw std::runtime_error(lead + HexText(static_cast<std::uint32_t>(result)));
}

void Require(bool condition, const char* failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

} // namespace uxa
