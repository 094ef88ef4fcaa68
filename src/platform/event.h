#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

// An event that stays signalled until it is reset. It starts unsignalled and owns no kernel handle, so
// none of its operations can fail.
//
// Any thread may call.
class ManualResetEvent
{
public:
    // Releases every thread that is waiting now, even if Reset follows before they run.
    void Set();
    void Reset();

    // False when the time ran out. A change of the wall clock does not affect the wait.
    [[nodiscard]] bool Wait(std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled = false;
    std::uint64_t m_timesSet = 0;
};

} // namespace platform
