#include "platform/shared_section.h"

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
    // Each reader leaves from the slot that counted it, so the sum is 0 only when none is inside.
    while (m_readers->Read() != 0)
        std::this_thread::yield();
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
    // Both sides announce themselves before they look at the other, so one of them always sees the other.
    while (true) {
        const std::size_t ticket = m_readers->Increment();
        if (!m_writing.load())
            return ticket;
        m_readers->Decrement(ticket);
        const std::scoped_lock wait(m_exclusive);
    }
}

void SharedSection::unlock_shared(std::size_t ticket) noexcept
{
    if (ticket == kNested)
        unlock();
    else
        m_readers->Decrement(ticket);
}

} // namespace platform
