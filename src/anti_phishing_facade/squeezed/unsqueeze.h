#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace anti_phishing_facade {

// No body of this size decodes to more.
std::uint64_t MaxUnsqueezedSize(std::uint32_t packedSize) noexcept;

// Decodes a packed body and returns the count of bytes written. Empty when the body ends too soon, a match
// reaches before the start, or the output is too small.
std::optional<std::size_t> Unsqueeze(std::span<const std::uint8_t> body, std::span<std::uint8_t> output);

} // namespace anti_phishing_facade
