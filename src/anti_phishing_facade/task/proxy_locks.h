#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace anti_phishing_facade {

// The bridge calls in progress, each by its thread, so that a thread can tell when it would wait for itself.
// Thread-local storage would do too, but a loaded module gets it by an allocation that aborts when it fails.
//
// Any thread may call.
class ProxyLocks
{
public:
    void Lock();
    // On the thread that called Lock.
    void Unlock() noexcept;

    bool HeldByThisThread() noexcept;
    // Exact once no new lock is being taken.
    bool AnyHeld() noexcept;

private:
    // Threads are spread over many lists, so that their calls seldom meet at one mutex.
    static constexpr std::size_t kShareCount = 64;

    struct Share
    {
        std::mutex mutex;
        std::vector<std::thread::id> holders;
    };

    Share& OwnShare() noexcept;

    std::array<Share, kShareCount> m_shares;
};

} // namespace anti_phishing_facade
