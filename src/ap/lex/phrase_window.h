#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lex {

// The attempts at one phrase that wait for the same next part. Every way to reach that part is an attempt of
// its own, and their number can grow as a power of the text's length, so they are counted and not listed.
//
// Positions are word numbers and never decrease.
class PhraseWindow
{
public:
    // One batch is kept per word that opened attempts, so the counts are exact for any gap below this.
    // Beyond it a flood joins the newest batch, which then waits a little longer than it should.
    static constexpr std::size_t kMaxBatches = std::size_t{1} << 14;

    void Open(std::uint64_t attempts, std::uint64_t position, std::uint32_t gap);

    // The attempts whose gap reaches this position.
    std::uint64_t Waiting(std::uint64_t position);

    void Clear() noexcept;

private:
    struct Batch
    {
        std::uint64_t lastPosition = 0;
        std::uint64_t attempts = 0;
    };

    void Expire(std::uint64_t position);

    // Oldest first; those before m_oldest have expired.
    std::vector<Batch> m_batches;
    std::size_t m_oldest = 0;
    std::uint64_t m_waiting = 0;
};

} // namespace lex
