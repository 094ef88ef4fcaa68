#pragma once

#include "platform/spread_count.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

// A reader-writer lock whose shared side stays on the reader's own processor: each processor has a slot that
// counts its readers, and the exclusive side waits until every slot is empty. So readers on different
// processors write to no common line, and the exclusive side is for what happens seldom and briefly held
// shared sides. Once an exclusive side has come, later readers wait for it.
//
// The thread that holds it exclusively may take it again, either way. No thread takes the shared side twice:
// an exclusive side that came in between would wait for ever.
//
// Any thread may call. Use it with std::scoped_lock and SharedLock.
class SharedSection
{
public:
    SharedSection() = default;
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;
    ~SharedSection() = default;

    void lock();
    void unlock() noexcept;

    // What lock_shared returns is handed back to unlock_shared.
    [[nodiscard]] std::size_t lock_shared();
    void unlock_shared(std::size_t ticket) noexcept;

private:
    // The ticket of a shared side taken by the exclusive owner; a slot of SpreadCount is never this.
    static constexpr std::size_t kNested = SIZE_MAX;

    bool OwnedHere() const noexcept
    {
        return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

    // Apart, since the owner's memory may be aligned less.
    const std::unique_ptr<SpreadCount> m_readers = std::make_unique<SpreadCount>();
    // Held by the exclusive side, and waited for by readers that find it there.
    std::mutex m_exclusive;
    std::atomic<bool> m_writing = false;
    std::atomic<std::thread::id> m_owner;
    std::size_t m_depth = 0;
};

// Holds the shared side of a SharedSection for its scope.
class SharedLock
{
public:
    explicit SharedLock(SharedSection& section) : m_section(section), m_ticket(section.lock_shared()) {}
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;
    ~SharedLock() { m_section.unlock_shared(m_ticket); }

private:
    SharedSection& m_section;
    std::size_t m_ticket;
};

} // namespace platform
