#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// A count of things in progress that many threads raise and lower at once. Each processor changes a slot of
// its own, so that they write to no common line; a thing may end on another processor than it began on.
//
// Any thread may call. Reading is exact once nobody raises the count any more: from then on each slot only
// falls, so a sum of 0 means that nothing is left.
class SpreadCount
{
public:
    void Increment() noexcept { Here().fetch_add(1); }
    void Decrement() noexcept { Here().fetch_sub(1); }

    // The sum over the slots.
    std::int64_t Read() const noexcept;

private:
    static constexpr std::size_t kSlots = 64;
    static constexpr std::size_t kSlotAlignment = 128;

    struct alignas(kSlotAlignment) Slot
    {
        std::atomic<std::int64_t> count = 0;
    };

    std::atomic<std::int64_t>& Here() noexcept;

    // Apart, since the owner's memory may be aligned less.
    const std::unique_ptr<Slot[]> m_slots = std::make_unique<Slot[]>(kSlots);
};

} // namespace platform
