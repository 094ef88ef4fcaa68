/*
 * Keeps the number of running calls and three flags in one atomic word, so that a call cannot slip
 * in between a look at the flags and the change of the count.
 */
#include "host/call_gate.h"

namespace host {

bool CallGate::Enter() noexcept
{
    std::uint32_t state = m_state;
    do {
        if (state & kClosing)
            return false;
    } while (!m_state.compare_exchange_weak(state, state + 1));
    return true;
}

bool CallGate::Leave() noexcept
{
    constexpr std::uint32_t kLastCallOfRequest = kRequested | 1;
    std::uint32_t state = m_state;
    // With one call left and a request, the swap replaces both by kClosing, so a single leaver is
    // told to close. If Shut came first, the state differs and Shut's caller closes.
    while (!m_state.compare_exchange_weak(state, state == kLastCallOfRequest ? kClosing : state - 1)) {
    }
    if (state & kClosing)
        m_state.notify_all();
    return state == kLastCallOfRequest;
}

bool CallGate::Shut() noexcept
{
    std::uint32_t state = m_state.fetch_or(kClosing);
    const bool first = (state & kClosing) == 0;
    // A gate that is open again has been closed meanwhile.
    const auto mustWait = [&] {
        return first ? (state & kCalls) != 0 : (state & (kClosing | kClosed)) == kClosing;
    };
    for (; mustWait(); state = m_state)
        m_state.wait(state);
    return first;
}

void CallGate::MarkClosed() noexcept
{
    m_state |= kClosed;
    m_state.notify_all();
}

} // namespace host
