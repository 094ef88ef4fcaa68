#include "platform/event.h"

namespace platform {

void ManualResetEvent::Set()
{
    // Notifying under the lock lets a released waiter destroy the event at once.
    const std::scoped_lock lock(m_mutex);
    m_signalled = true;
    ++m_timesSet;
    m_changed.notify_all();
}

void ManualResetEvent::Reset()
{
    const std::scoped_lock lock(m_mutex);
    m_signalled = false;
}

bool ManualResetEvent::Wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t timesSetBefore = m_timesSet;
    return m_changed.wait_until(lock, std::chrono::steady_clock::now() + timeout,
                                [&] { return m_signalled || m_timesSet != timesSetBefore; });
}

} // namespace platform
