#pragma once

#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

namespace uxa {

// Where a string or vector takes its memory: from a host allocator, or from the process heap without one.
template <class T>
class Allocator
{
public:
    using value_type = T;

    Allocator() noexcept = default;
    Allocator(IAllocator* allocator) noexcept : m_allocator(allocator) {}

    // IAllocator::Alloc takes 32 bits. The process heap has the same limit, so that the choice of allocator
    // never changes what a container can hold.
    static constexpr std::size_t max_size() noexcept
    {
        return std::numeric_limits<std::uint32_t>::max() / sizeof(T);
    }

    [[nodiscard]] T* allocate(std::size_t count) const
    {
        if (count > max_size())
            throw std::bad_alloc();
        const auto size = static_cast<std::uint32_t>(count * sizeof(T));
        void* block = m_allocator ? m_allocator->Alloc(size) : std::malloc(size);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block) const noexcept
    {
        if (m_allocator)
            m_allocator->Free(block);
        else
            std::free(block);
    }

private:
    objptr_t<IAllocator> m_allocator;
};

// The growth rule of the containers and of trace lines: twice `current` as far as `limit` allows, and at
// least `needed`.
template <class Size>
constexpr Size DoubledOr(Size needed, Size current, Size limit) noexcept
{
    return std::max<Size>(needed, current > limit / 2 ? limit : 2 * current);
}

} // namespace uxa
