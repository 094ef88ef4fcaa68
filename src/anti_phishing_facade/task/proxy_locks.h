#pragma once

#include <algorithm>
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
    void Lock()
    {
        const std::scoped_lock lock(m_mutex);
        m_threads.push_back(std::this_thread::get_id());
    }

    // On the thread that called Lock.
    void Unlock() noexcept
    {
        const std::scoped_lock lock(m_mutex);
        m_threads.erase(std::ranges::find(m_threads, std::this_thread::get_id()));
    }

    bool AnyHeld() const noexcept
    {
        const std::scoped_lock lock(m_mutex);
        return !m_threads.empty();
    }

    bool HeldByThisThread() const noexcept
    {
        const std::scoped_lock lock(m_mutex);
        return std::ranges::find(m_threads, std::this_thread::get_id()) != m_threads.end();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::thread::id> m_threads;
};

} // namespace anti_phishing_facade
