/*
 * Splits input into separately allocated chunks, either whole or at repeatable pseudo-random cuts.
 */
#include "chunks.h"

#include <random>

namespace fuzz {

Chunks Whole(std::string_view bytes)
{
    return bytes.empty() ? Chunks{} : Chunks{{bytes.begin(), bytes.end()}};
}

Chunks Cut(std::string_view bytes, std::uint8_t pattern)
{
    constexpr std::size_t kLongest[] = {1, 2, 3, 7, 17, 64, 500, 8192};
    const std::size_t longest = kLongest[pattern % std::size(kLongest)];
    std::minstd_rand random(pattern);
    Chunks chunks;
    while (!bytes.empty()) {
        // At least one byte, so the loop ends. Pattern 3 gives lengths from 1 to 7, and the
        // input's end may shorten the last.
        const std::string_view chunk = bytes.substr(0, 1 + random() % longest);
        chunks.emplace_back(chunk.begin(), chunk.end());
        bytes.remove_prefix(chunk.size());
    }
    return chunks;
}

} // namespace fuzz
