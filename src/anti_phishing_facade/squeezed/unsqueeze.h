#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace anti_phishing_facade {

// No body of this size decodes to more.
std::uint64_t MaxUnsqueezedSize(std::uint32_t packedSize) noexcept;

// Decodes a packed body into exactly the bytes that it yields, up to `limit` of them; nothing is allocated
// for a body that fails. Empty when the body ends too soon, a match reaches before the start, or it yields
// more than the limit.
std::optional<std::vector<std::uint8_t>> Unsqueeze(std::span<const std::uint8_t> body, std::size_t limit);

} // namespace anti_phishing_facade
