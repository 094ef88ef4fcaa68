/*
 * Counts the heap bytes that the program holds and keeps the highest count, from which an
 * AllocationPeak reads how far the total rose since it was made. Two atomics shared by the threads
 * carry the state: an allocation adds to held and may raise peak, a release subtracts from held.
 * The bytes arrive by one of two routes chosen at build time, a sanitizer's hooks or replacements
 * of malloc and its kin that forward to the C library. The operators new and delete go through
 * malloc and free, so that route counts their blocks too.
 */
#include "support/allocation_peak.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Signed, since a block taken before the count began may be given back during it.
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> peak{0};

void NoteHeld(std::int64_t bytes) noexcept
{
    // A failed exchange reloads seen, so the loop ends as soon as another thread has stored a peak
    // at least as high. With a peak of 100, threads that bring 120 and 150 leave 150 in either
    // order.
    std::int64_t seen = peak.load(std::memory_order_relaxed);
    while (bytes > seen && !peak.compare_exchange_weak(seen, bytes, std::memory_order_relaxed)) {
    }
}

// A request counts before it is granted, so that one too large to be granted is seen.
void NoteRequest(std::size_t size) noexcept
{
    NoteHeld(held.load(std::memory_order_relaxed) + static_cast<std::int64_t>(size));
}

void NoteTaken(std::size_t size) noexcept
{
    const auto bytes = static_cast<std::int64_t>(size);
    // fetch_add returns the total from before the addition, so the bytes are added once more to
    // get the new total.
    NoteHeld(held.fetch_add(bytes, std::memory_order_relaxed) + bytes);
}

void NoteGiven(std::size_t size) noexcept
{
    held.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
}

} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// A sanitizer keeps malloc for itself, and tells of every block through these hooks.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);

namespace {

[[maybe_unused]] const int hooksInstalled =
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t size) { NoteTaken(size); },
                                              [](const volatile void* block) {
                                                  if (block)
                                                      NoteGiven(__sanitizer_get_allocated_size(block));
                                              });

} // namespace

#else

// The C library's own functions, which stand behind these replacements; it makes its own allocations through
// the replacements too.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

// Counts the usable size, which may exceed the size asked for, because a release can learn only
// that figure. Adding and subtracting the same number brings held back to where it was.
void* Taken(void* block) noexcept
{
    if (block)
        NoteTaken(malloc_usable_size(block));
    return block;
}

} // namespace

extern "C" {

void* malloc(std::size_t size) noexcept
{
    NoteRequest(size);
    return Taken(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    NoteRequest(count * size);
    return Taken(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) noexcept
{
    // Read before the call, since the old block may be gone after it.
    const std::size_t before = block ? malloc_usable_size(block) : 0;
    // The old block is still in held here, so growing one of 100 bytes to 200 raises the peak to
    // 300 above the rest, as when both exist during the copy.
    NoteRequest(size);
    void* moved = __libc_realloc(block, size);
    // A failure keeps the block; a size of 0 frees it.
    if (moved || size == 0)
        NoteGiven(before);
    return Taken(moved);
}

void free(void* block) noexcept
{
    if (block)
        NoteGiven(malloc_usable_size(block));
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    NoteRequest(size);
    return Taken(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept
{
    // A power of two shares no bit with the number below it: 16 & 15 is 0, while 24 & 23 is 16 and
    // is refused.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* taken = memalign(alignment, size);
    if (!taken)
        return ENOMEM;
    *block = taken;
    return 0;
}

void* valloc(std::size_t size) noexcept
{
    NoteRequest(size);
    return Taken(__libc_valloc(size));
}

void* pvalloc(std::size_t size) noexcept
{
    NoteRequest(size);
    return Taken(__libc_pvalloc(size));
}

} // extern "C"

#endif

namespace {

void* Take(std::size_t size) noexcept
{
    // Needed for the sanitizer build, where malloc is not replaced and a refused request would
    // leave no mark. Size 0 becomes 1 because operator new must not return null on success.
    NoteRequest(size);
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

namespace test {

AllocationPeak::AllocationPeak() noexcept : m_start(held.load(std::memory_order_relaxed))
{
    // Lowers the peak to what is held now, which also discards the peak of a measure begun
    // earlier.
    peak.store(m_start, std::memory_order_relaxed);
}

std::size_t AllocationPeak::Bytes() const noexcept
{
    const std::int64_t highest = peak.load(std::memory_order_relaxed);
    return highest > m_start ? static_cast<std::size_t>(highest - m_start) : 0;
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
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
