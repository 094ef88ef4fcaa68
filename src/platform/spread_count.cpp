#include "platform/spread_count.h"

#include <sched.h>

namespace platform {

std::atomic<std::int64_t>& SpreadCount::Here() noexcept
{
    const int processor = sched_getcpu();
    return m_slots[processor < 0 ? 0 : static_cast<std::size_t>(processor) % kSlots].count;
}

std::int64_t SpreadCount::Read() const noexcept
{
    std::int64_t sum = 0;
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        sum += m_slots[slot].count.load();
    return sum;
}

} // namespace platform
