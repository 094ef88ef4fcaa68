#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace host {

// What the host has handed out and not got back.
struct Usage
{
    std::int64_t allocations = 0;
    std::int64_t objects = 0;    // the task, host objects, streams and processes
    std::int64_t references = 0; // to services, and message handlers

    friend bool operator==(const Usage&, const Usage&) = default;
};

std::ostream& operator<<(std::ostream& stream, const Usage& usage);

// A count that many threads change without sharing a cache line. Any thread may call; the total is exact
// while nobody changes it.
class SpreadCounter
{
public:
    void Increment() noexcept { OwnShare().fetch_add(1, std::memory_order_relaxed); }
    void Decrement() noexcept { OwnShare().fetch_sub(1, std::memory_order_release); }
    std::int64_t Total() const noexcept;

private:
    // Two lines, since processors fetch them in pairs.
    struct alignas(128) Share
    {
        std::atomic<std::int64_t> count = 0;
    };

    std::atomic<std::int64_t>& OwnShare() noexcept;

    std::array<Share, 32> m_shares;
};

struct Ledger
{
    SpreadCounter allocations;
    SpreadCounter objects;
    SpreadCounter references;
};

} // namespace host
