#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

// A count of things in progress that many threads raise and lower at once. Each processor changes a slot of
// its own, so that they write to no common line.
//
// Any thread may call. Reading is exact once nobody raises the count any more: from then on each slot only
// falls, so a sum of 0 means that nothing is left. A thing that is lowered in the slot that it was raised in
// is never missed, even while others are still raised: no slot then falls below what it holds.
class SpreadCount
{
public:
    // Returns the slot, for the Decrement that ends the same thing.
    std::size_t Increment() noexcept;
    void Decrement(std::size_t slot) noexcept { m_slots[slot].count.fetch_sub(1); }
    // In the slot of the processor that it runs on.
    void Decrement() noexcept { Decrement(Here()); }

    // The sum over the slots.
    std::int64_t Read() const noexcept;

private:
    static constexpr std::size_t kSlots = 64;
    static constexpr std::size_t kSlotAlignment = 128;

    struct alignas(kSlotAlignment) Slot
    {
        std::atomic<std::int64_t> count = 0;
    };

    static std::size_t Here() noexcept;

    // An owner whose memory is aligned less, such as the host's heap, keeps it apart.
    std::array<Slot, kSlots> m_slots{};
};

} // namespace platform
