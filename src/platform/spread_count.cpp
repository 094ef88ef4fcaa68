#include "platform/spread_count.h"

#include <sched.h>

namespace platform {

std::size_t SpreadCount::Increment() noexcept
{
    const std::size_t slot = Here();
    m_slots[slot].count.fetch_add(1);
    return slot;
}

std::size_t SpreadCount::Here() noexcept
{
    const int processor = sched_getcpu();
    return processor < 0 ? 0 : static_cast<std::size_t>(processor) % kSlots;
}

std::int64_t SpreadCount::Read() const noexcept
{
    std::int64_t sum = 0;
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        sum += m_slots[slot].count.load();
    return sum;
}

} // namespace platform
