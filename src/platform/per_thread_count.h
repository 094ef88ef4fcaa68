#pragma once

#include <pthread.h>

#include <cstdint>

namespace platform {

// A count that each thread has for itself, starting at 0. A thread_local would do too, but a loaded module
// gets its storage by an allocation that aborts when it fails. Here that throws std::system_error.
//
// Any thread may call.
class PerThreadCount
{
public:
    PerThreadCount();
    PerThreadCount(const PerThreadCount&) = delete;
    PerThreadCount& operator=(const PerThreadCount&) = delete;
    ~PerThreadCount();

    std::uintptr_t Get() const noexcept;
    void Increment();
    // Only after an Increment, which has made the storage.
    void Decrement() noexcept;

private:
    int Set(std::uintptr_t count) const noexcept;

    pthread_key_t m_key{};
};

} // namespace platform
