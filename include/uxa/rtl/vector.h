#pragma once

#include "uxa/rtl/allocator.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace uxa {
namespace types {

// The vector that crosses interfaces; the order of its fields is part of the contract. An operation that
// throws leaves it as it was.
//
// One thread at a time.
template <class T, class Alloc = Allocator<T>>
class vector_t
{
    static_assert(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    vector_t() noexcept = default;

    // An empty vector with room for exactly `reserved` elements.
    explicit vector_t(std::size_t reserved, const Alloc& allocator = {}) : m_allocator(allocator)
    {
        if (reserved != 0) {
            m_begin = m_end = m_allocator.allocate(reserved);
            m_endOfStorage = m_begin + reserved;
        }
    }

    vector_t(const vector_t& other) : vector_t(other.size(), other.m_allocator)
    {
        m_end = std::uninitialized_copy(other.begin(), other.end(), m_begin);
    }

    vector_t(vector_t&& other) noexcept { swap(other); }

    ~vector_t()
    {
        clear();
        if (m_begin)
            m_allocator.deallocate(m_begin);
    }

    vector_t& operator=(vector_t other) noexcept
    {
        swap(other);
        return *this;
    }

    void swap(vector_t& other) noexcept
    {
        std::swap(m_begin, other.m_begin);
        std::swap(m_end, other.m_end);
        std::swap(m_endOfStorage, other.m_endOfStorage);
        std::swap(m_allocator, other.m_allocator);
    }

    T* data() noexcept { return m_begin; }
    T* begin() noexcept { return m_begin; }
    T* end() noexcept { return m_end; }
    T& operator[](std::size_t index) noexcept { return m_begin[index]; }
    const T* data() const noexcept { return m_begin; }
    const T* begin() const noexcept { return m_begin; }
    const T* end() const noexcept { return m_end; }
    const T& operator[](std::size_t index) const noexcept { return m_begin[index]; }

    std::size_t size() const noexcept { return static_cast<std::size_t>(m_end - m_begin); }
    std::size_t capacity() const noexcept { return static_cast<std::size_t>(m_endOfStorage - m_begin); }
    bool empty() const noexcept { return m_begin == m_end; }

    void clear() noexcept { truncate(0); }

    void resize(std::size_t count)
    {
        if (count <= size())
            truncate(count);
        else
            insert(m_end, count - size(), T{});
    }

    // In push_back and insert the value may be an element of this vector.
    void push_back(const T& value) { insert(m_end, 1, value); }

    void insert(const T* position, std::size_t count, const T& value)
    {
        const auto index = position - m_begin;
        if (count <= capacity() - size()) {
            T* oldEnd = std::exchange(m_end, std::uninitialized_fill_n(m_end, count, value));
            std::rotate(m_begin + index, oldEnd, m_end);
            return;
        }
        // The copies come first: they alone can fail, and nothing has been moved until they stand.
        vector_t grown(grown_capacity(count), m_allocator);
        T* behindCopies = std::uninitialized_fill_n(grown.m_begin + index, count, value);
        std::uninitialized_move(m_begin, m_begin + index, grown.m_begin);
        grown.m_end = std::uninitialized_move(m_begin + index, m_end, behindCopies);
        swap(grown);
    }

    // For plain values only. The range must lie outside this vector.
    void assign(const T* first, const T* last)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        resize(static_cast<std::size_t>(last - first));
        std::copy(first, last, m_begin);
    }

    friend bool operator==(const vector_t& left, const vector_t& right)
    {
        return std::equal(left.begin(), left.end(), right.begin(), right.end());
    }

private:
    std::size_t grown_capacity(std::size_t count) const
    {
        if (count > Alloc::max_size() - size())
            throw std::bad_alloc();
        return DoubledOr(size() + count, size(), Alloc::max_size());
    }

    void truncate(std::size_t count) noexcept
    {
        std::destroy(m_begin + count, m_end);
        m_end = m_begin + count;
    }

    T* m_begin = nullptr;
    T* m_end = nullptr;
    T* m_endOfStorage = nullptr;
    Alloc m_allocator;
};

} // namespace types

using types::vector_t;

} // namespace uxa
