#include "support/allocation_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void NoteHeld(std::size_t bytes) noexcept
{
    std::size_t seen = peak.load(std::memory_order_relaxed);
    while (bytes > seen && !peak.compare_exchange_weak(seen, bytes, std::memory_order_relaxed)) {
    }
}

void* Take(std::size_t size) noexcept
{
    NoteHeld(held.load(std::memory_order_relaxed) + size);
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block)
        NoteHeld(held.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) +
                 malloc_usable_size(block));
    return block;
}

void Give(void* block) noexcept
{
    if (block)
        held.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

} // namespace

namespace test {

AllocationPeak::AllocationPeak() noexcept : m_start(held.load(std::memory_order_relaxed))
{
    peak.store(m_start, std::memory_order_relaxed);
}

std::size_t AllocationPeak::Bytes() const noexcept
{
    const std::size_t highest = peak.load(std::memory_order_relaxed);
    return highest > m_start ? highest - m_start : 0;
}

} // namespace test

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Take(size);
}

void* operator new(std::size_t size)
{
    if (void* block = Take(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Take(size);
}

void operator delete(void* block) noexcept
{
    Give(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    Give(block);
}

void operator delete[](void* block) noexcept
{
    Give(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    Give(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Give(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Give(block);
}
