#include "platform/shared_section.h"

#include <sched.h>

#include <system_error>

namespace platform {
namespace {

void Require(int error)
{
    if (error != 0)
        throw std::system_error(error, std::generic_category());
}

} // namespace

SharedSection::SharedSection() : m_slots(std::make_unique<Slot[]>(kSlots))
{
    pthread_rwlockattr_t attributes;
    Require(pthread_rwlockattr_init(&attributes));
    pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    std::size_t made = 0;
    try {
        for (; made < kSlots; ++made)
            Require(pthread_rwlock_init(&m_slots[made].lock, &attributes));
    } catch (...) {
        while (made > 0)
            pthread_rwlock_destroy(&m_slots[--made].lock);
        pthread_rwlockattr_destroy(&attributes);
        throw;
    }
    pthread_rwlockattr_destroy(&attributes);
}

SharedSection::~SharedSection()
{
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        pthread_rwlock_destroy(&m_slots[slot].lock);
}

void SharedSection::lock()
{
    if (OwnedHere()) {
        ++m_depth;
        return;
    }
    // In one order, so that two exclusive sides cannot hold a slot each that the other waits for.
    for (std::size_t taken = 0; taken < kSlots; ++taken) {
        if (const int error = pthread_rwlock_wrlock(&m_slots[taken].lock)) {
            while (taken > 0)
                pthread_rwlock_unlock(&m_slots[--taken].lock);
            throw std::system_error(error, std::generic_category());
        }
    }
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    m_depth = 1;
}

void SharedSection::unlock() noexcept
{
    if (--m_depth != 0)
        return;
    m_owner.store({}, std::memory_order_relaxed);
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        pthread_rwlock_unlock(&m_slots[slot].lock);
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
    Require(pthread_rwlock_rdlock(&m_slots[ticket].lock));
    return ticket;
}

void SharedSection::unlock_shared(std::size_t ticket) noexcept
{
    if (ticket == kNested)
        unlock();
    else
        pthread_rwlock_unlock(&m_slots[ticket].lock);
}

} // namespace platform
