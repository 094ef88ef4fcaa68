#pragma once

#include <atomic>
#include <cstdint>

namespace host {

// Counts the calls into something that must be closed exactly once and never under a call. Whoever is told
// to close does so, and then says MarkClosed. It starts closed.
//
// Any thread may call. Only Shut ever waits.
class CallGate
{
public:
    // Only while it is closed.
    void Open() noexcept { m_state = 0; }
    bool IsClosed() const noexcept { return (m_state & kClosed) != 0; }

    // False once the closing has begun.
    [[nodiscard]] bool Enter() noexcept;
    // True tells the caller to close: that was requested, and this was the last call.
    [[nodiscard]] bool Leave() noexcept;

    // Both only between Enter and Leave.
    void RequestClose() noexcept { m_state |= kRequested; }
    void WithdrawRequest() noexcept { m_state &= ~kRequested; }

    // Lets no new call in. Returns true, which tells the caller to close, once the calls have ended, or false
    // once somebody else has closed.
    [[nodiscard]] bool Shut() noexcept;
    void MarkClosed() noexcept;

private:
    static constexpr std::uint32_t kClosed = 1u << 31;
    static constexpr std::uint32_t kClosing = 1u << 30;
    static constexpr std::uint32_t kRequested = 1u << 29;
    static constexpr std::uint32_t kCalls = kRequested - 1;

    std::atomic<std::uint32_t> m_state = kClosing | kClosed;
};

} // namespace host
