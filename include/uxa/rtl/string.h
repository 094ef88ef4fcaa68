#pragma once

#include "uxa/rtl/allocator.h"
#include "uxa/rtl/non_copyable.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace uxa {

template <class C>
using char_traits = std::char_traits<C>;

namespace types {

// The string that crosses interfaces; the order of its fields is part of the contract. It is always
// zero-terminated, and an operation that throws leaves it as it was. A copy never inherits the source's
// allocator; a move takes it along with the block.
//
// One thread at a time.
template <class C, class Traits = char_traits<C>, class Alloc = Allocator<C>>
class basic_string_t
{
public:
    using value_type = C;
    using view_type = std::basic_string_view<C, Traits>;

    // Keeps a replaced block readable until the end of its scope.
    class DeferredFree : NonCopyable
    {
    public:
        DeferredFree() = default;
        ~DeferredFree()
        {
            if (m_block)
                m_allocator.deallocate(m_block);
        }

    private:
        friend basic_string_t;
        C* m_block = nullptr;
        Alloc m_allocator;
    };

    basic_string_t() noexcept = default;
    explicit basic_string_t(const Alloc& allocator) noexcept : m_allocator(allocator) {}

    // Null gives an empty string.
    basic_string_t(const C* text, const Alloc& allocator = {})
        : basic_string_t(text, text ? Traits::length(text) : 0, allocator)
    {}

    basic_string_t(const C* text, std::size_t length, const Alloc& allocator = {}) : m_allocator(allocator)
    {
        if (length > UINT32_MAX / sizeof(C))
            throw std::length_error("uxa::basic_string_t constructor");
        append(text, length);
    }

    explicit basic_string_t(view_type text, const Alloc& allocator = {})
        : basic_string_t(text.data(), text.size(), allocator)
    {}

    basic_string_t(const basic_string_t& other, const Alloc& allocator = {})
        : basic_string_t(other.view(), allocator)
    {}

    basic_string_t(basic_string_t&& other) noexcept { take(other); }

    ~basic_string_t() { free_block(); }

    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): assign takes text from the string itself.
    basic_string_t& operator=(const basic_string_t& other) { return assign(other.view()); }
    basic_string_t& operator=(view_type text) { return assign(text); }
    basic_string_t& operator=(const C* text) { return assign(text ? view_type(text) : view_type()); }

    basic_string_t& operator=(basic_string_t&& other) noexcept
    {
        if (this != &other) {
            free_block();
            take(other);
        }
        return *this;
    }

    C* data() noexcept { return m_data; }
    const C* data() const noexcept { return m_data; }
    const C* c_str() const noexcept { return m_data; }
    const C* begin() const noexcept { return m_data; }
    const C* end() const noexcept { return m_data + m_size; }
    view_type view() const noexcept { return {m_data, m_size}; }
    operator view_type() const noexcept { return view(); }

    std::uint32_t size() const noexcept { return m_size; }
    std::uint32_t capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }
    static constexpr std::uint32_t max_size() noexcept { return sizeof(C) == 1 ? 0xFFFFFFFD : 0x7FFFFFFE; }

    // Makes room for `count` more characters. The old block goes to `deferred` when one is given.
    void reserve_extra(std::size_t count, DeferredFree* deferred = nullptr)
    {
        if (count <= m_capacity - m_size)
            return;
        const std::uint32_t capacity = grown_capacity(count, "uxa::basic_string_t::reserve_extra()");
        C* block = m_allocator.allocate(std::size_t{capacity} + 1);
        Traits::copy(block, m_data, std::size_t{m_size} + 1);
        if (deferred && !is_inline()) {
            deferred->m_block = std::exchange(m_data, m_inline);
            deferred->m_allocator = m_allocator;
        }
        replace_block(block, capacity);
    }

    // Opens a gap of `count` characters at `position`, which is at most size(), for the caller to fill.
    void resize_extra_at(std::size_t count, std::size_t position)
    {
        const std::size_t tail = m_size - position;
        if (count <= m_capacity - m_size) {
            Traits::move(m_data + position + count, m_data + position, tail);
        } else {
            const std::uint32_t capacity = grown_capacity(count, "uxa::basic_string_t::resize_extra_at");
            C* block = m_allocator.allocate(std::size_t{capacity} + 1);
            Traits::copy(block, m_data, position);
            Traits::copy(block + position + count, m_data + position, tail);
            replace_block(block, capacity);
        }
        set_size(m_size + count);
    }

    // In append and assign the text may be a part of this string.
    basic_string_t& append(const C* text, std::size_t count)
    {
        DeferredFree deferred;
        reserve_extra(count, &deferred);
        Traits::move(m_data + m_size, text, count);
        set_size(m_size + count);
        return *this;
    }

    basic_string_t& assign(const C* text, std::size_t count)
    {
        if (count > m_size)
            resize_extra_at(count - m_size, m_size);
        Traits::move(m_data, text, count);
        set_size(count);
        return *this;
    }

    basic_string_t& append(view_type text) { return append(text.data(), text.size()); }
    basic_string_t& assign(view_type text) { return assign(text.data(), text.size()); }

    // New characters are 0.
    void resize(std::size_t size)
    {
        if (size > m_size) {
            reserve_extra(size - m_size);
            Traits::assign(m_data + m_size, size - m_size, C{});
        }
        set_size(size);
    }

    friend bool operator==(const basic_string_t& left, view_type right) noexcept
    {
        return left.view() == right;
    }
    friend bool operator==(const basic_string_t& left, const C* right) noexcept
    {
        return left.view() == right;
    }
    friend bool operator==(const basic_string_t& left, const basic_string_t& right) noexcept
    {
        return left.view() == right.view();
    }
    friend bool operator<(const basic_string_t& left, const basic_string_t& right) noexcept
    {
        return left.view() < right.view();
    }

private:
    static constexpr std::uint32_t kInlineCapacity = 16 / sizeof(C) - 1;

    bool is_inline() const noexcept { return m_data == m_inline; }

    std::uint32_t grown_capacity(std::size_t count, const char* operation) const
    {
        if (count > max_size() - m_size)
            throw std::length_error(operation);
        return DoubledOr(static_cast<std::uint32_t>(m_size + count), m_capacity, max_size());
    }

    void set_size(std::size_t size) noexcept
    {
        m_size = static_cast<std::uint32_t>(size);
        m_data[size] = C{};
    }

    void free_block() noexcept
    {
        if (!is_inline())
            m_allocator.deallocate(m_data);
    }

    void replace_block(C* block, std::uint32_t capacity) noexcept
    {
        free_block();
        m_data = block;
        m_capacity = capacity;
    }

    // Expects that this string owns no block, and leaves the other one empty.
    void take(basic_string_t& other) noexcept
    {
        Traits::copy(m_inline, other.m_inline, kInlineCapacity + 1);
        m_data = other.is_inline() ? m_inline : other.m_data;
        m_size = other.m_size;
        m_capacity = std::exchange(other.m_capacity, kInlineCapacity);
        m_allocator = std::move(other.m_allocator);
        other.m_data = other.m_inline;
        other.set_size(0);
    }

    C* m_data = m_inline;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInlineCapacity;
    Alloc m_allocator;
    C m_inline[kInlineCapacity + 1] = {};
};

} // namespace types

using string_t = types::basic_string_t<char>;
using wstring_t = types::basic_string_t<char16_t>;

template <class C>
std::pair<const C*, const C*> StringRange(const types::basic_string_t<C>& text) noexcept
{
    return {text.begin(), text.end()};
}

} // namespace uxa
