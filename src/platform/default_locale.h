#pragma once

#include <optional>

// The character mapping that all narrow text of the framework is written in: a byte is the code unit of the
// same value. It is spelled out because the process's locale belongs to the host, and because glibc's "C"
// locale refuses bytes above 0x7F.
namespace platform {

constexpr char16_t WidenByte(char byte) noexcept
{
    return static_cast<unsigned char>(byte);
}

// Empty for a unit that no byte stands for.
constexpr std::optional<char> NarrowUnit(char16_t unit) noexcept
{
    if (unit > 0xFF)
        return std::nullopt;
    return static_cast<char>(unit);
}

} // namespace platform
