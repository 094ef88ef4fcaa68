#include "platform/shared_section.h"

#include <sched.h>

namespace platform {

void SharedSection::lock()
{
    if (OwnedHere()) {
        ++m_depth;
        return;
    }
    m_exclusive.lock();
    // From here on readers keep out; those inside leave soon.
    m_writing.store(true);
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        while (m_slots[slot].readers.load() != 0)
            std::this_thread::yield();
    }
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    m_depth = 1;
}

void SharedSection::unlock() noexcept
{
    if (--m_depth != 0)
        return;
    m_owner.store({}, std::memory_order_relaxed);
    m_writing.store(false);
    m_exclusive.unlock();
}

std::size_t SharedSection::lock_shared()
{
    // Only this thread ever stores its own id, so a stale value cannot be this thread's.
    if (OwnedHere()) {
        ++m_depth;
        return kNested;
    }
    const int processor = sched_getcpu();
    const std::size_t ticket = processor < 0 ? 0 : static_cast<std::size_t>(processor) % kSlots;
    std::atomic<std::uint32_t>& readers = m_slots[ticket].readers;
    // Both sides announce themselves before they look at the other, so one of them always sees the other.
    while (true) {
        readers.fetch_add(1);
        if (!m_writing.load())
            return ticket;
        readers.fetch_sub(1);
        const std::scoped_lock wait(m_exclusive);
    }
}

void SharedSection::unlock_shared(std::size_t ticket) noexcept
{
    if (ticket == kNested)
        unlock();
    else
        m_slots[ticket].readers.fetch_sub(1);
}

} // namespace platform
