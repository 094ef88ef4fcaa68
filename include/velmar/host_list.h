#pragma once

#include "velmar/binding.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace velmar {

// A field that holds elements one after the other on the host heap. The order of its members is part of the
// contract. What the host fails throws HostError and leaves the list as it was.
//
// One thread at a time.
template <class T>
class HostList
{
public:
    HostList() noexcept = default;
    // Delegates, so that the destructor cleans up after an element that fails to copy.
    HostList(const HostList& other) : HostList()
    {
        for (const T& element : other)
            Append(element);
    }
    HostList(HostList&& other) noexcept { Swap(other); }
    ~HostList()
    {
        std::destroy(begin(), end());
        HostFree(m_elements);
    }

    HostList& operator=(HostList other) noexcept
    {
        Swap(other);
        return *this;
    }

    T& Append(T element = {})
    {
        if (m_usedBytes == m_capacityBytes)
            Grow();
        T* added = std::construct_at(end(), std::move(element));
        m_usedBytes += kElementSize;
        return *added;
    }

    T* begin() noexcept { return m_elements; }
    T* end() noexcept { return m_elements + size(); }
    const T* begin() const noexcept { return m_elements; }
    const T* end() const noexcept { return m_elements + size(); }
    const T& operator[](std::uint32_t index) const noexcept { return m_elements[index]; }
    std::uint32_t size() const noexcept { return m_usedBytes / kElementSize; }
    bool empty() const noexcept { return m_usedBytes == 0; }

private:
    static constexpr std::uint32_t kElementSize = sizeof(T);

    void Grow()
    {
        const std::uint64_t bytes = (std::uint64_t{size()} * 2 + 2) * kElementSize;
        void* block = nullptr;
        ThrowIfFailed(HostReallocate(block, bytes), "Can't grow list");

        HostList grown;
        grown.m_elements = static_cast<T*>(block);
        grown.m_capacityBytes = static_cast<std::uint32_t>(bytes);
        std::uninitialized_move(begin(), end(), grown.m_elements);
        grown.m_usedBytes = m_usedBytes;
        Swap(grown);
    }

    void Swap(HostList& other) noexcept
    {
        std::swap(m_elements, other.m_elements);
        std::swap(m_usedBytes, other.m_usedBytes);
        std::swap(m_capacityBytes, other.m_capacityBytes);
    }

    T* m_elements = nullptr;
    std::uint32_t m_usedBytes = 0;
    std::uint32_t m_capacityBytes = 0;
};

} // namespace velmar
