#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace uxa {

// A counted interface pointer; it may be null.
template <class I>
class objptr_t
{
public:
    objptr_t() noexcept = default;
    objptr_t(std::nullptr_t) noexcept {}

    // Takes a reference of its own. See adopt for a pointer that comes with one.
    objptr_t(I* object) noexcept : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    objptr_t(const objptr_t& other) noexcept : objptr_t(other.m_object) {}
    objptr_t(objptr_t&& other) noexcept : m_object(other.detach()) {}

    template <class Derived>
    requires std::convertible_to<Derived*, I*> objptr_t(objptr_t<Derived> other)
    noexcept : m_object(other.detach()) {}

    ~objptr_t() { reset(); }

    objptr_t& operator=(objptr_t other) noexcept
    {
        swap(other);
        return *this;
    }

    [[nodiscard]] static objptr_t adopt(I* object) noexcept
    {
        objptr_t result;
        result.m_object = object;
        return result;
    }

    // Hands the reference to the caller.
    [[nodiscard]] I* detach() noexcept { return std::exchange(m_object, nullptr); }

    // The emptied pointer's address, for a call that stores a counted pointer there.
    [[nodiscard]] I** put() noexcept
    {
        reset();
        return &m_object;
    }

    void reset() noexcept
    {
        if (I* object = detach())
            object->Release();
    }

    void swap(objptr_t& other) noexcept { std::swap(m_object, other.m_object); }

    I* get() const noexcept { return m_object; }
    I* operator->() const noexcept { return m_object; }
    I& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    friend bool operator==(const objptr_t&, const objptr_t&) = default;

private:
    I* m_object = nullptr;
};

} // namespace uxa
