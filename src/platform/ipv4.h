#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The address that the system's resolver reads from a dotted, short, octal or hexadecimal form, with the
// first octet in the top byte. Empty for any other text.
std::optional<std::uint32_t> ParseIPv4(const std::string& text) noexcept;

} // namespace platform
