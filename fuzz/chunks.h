#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

// Each chunk is a heap block of its own, so that AddressSanitizer sees a read beyond it.
using Chunks = std::vector<std::vector<char>>;

Chunks Whole(std::string_view bytes);

// The pattern picks the longest chunk, from 1 byte to 8 KiB, and the lengths up to that.
Chunks Cut(std::string_view bytes, std::uint8_t pattern);

inline std::string_view View(const std::vector<char>& chunk)
{
    return {chunk.data(), chunk.size()};
}

} // namespace fuzz
