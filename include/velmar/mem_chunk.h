#pragma once

#include "uxa/rtl/non_copyable.h"
#include "velmar/host_string.h"

#include <cstdint>
#include <string_view>

namespace velmar {

// Sizes count bytes.
struct tag_MemChunk
{
    void* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    SystemTable* heap = nullptr; // null unless `data` is a block of the host heap
};

// A buffer on the host heap.
//
// One thread at a time.
class cMemChunk : protected tag_MemChunk, uxa::NonCopyable
{
public:
    // As a size, this asks for nothing.
    static constexpr std::uint32_t kKeepSize = 0xFFFFFFFF;

    cMemChunk() noexcept = default;
    ~cMemChunk() { Clear(); }

    // Growing sets the size to the new capacity. When the host has no memory, both return false and the
    // buffer is empty.
    [[nodiscard]] bool Reserve(std::uint32_t count, bool keepContents) noexcept;
    [[nodiscard]] bool Resize(std::uint32_t count, bool keepContents) noexcept;
    void Clear() noexcept;

    void* Data() const noexcept { return data; }
    std::uint32_t Size() const noexcept { return size; }
    std::uint32_t Capacity() const noexcept { return capacity; }

protected:
    // The storage is used until more is needed.
    cMemChunk(void* storage, std::uint32_t storageSize) noexcept
        : tag_MemChunk{storage, 0, storageSize}, m_storage(storage), m_storageSize(storageSize)
    {}

    // Fills the buffer with the text in the code page and its terminator, or throws HostError.
    void Convert(const HostWideString& text, CodePage codePage);

private:
    void* m_storage = nullptr;
    std::uint32_t m_storageSize = 0;
};

// Needs no allocation for up to N elements.
template <class T, std::uint32_t N>
class cBuff : public cMemChunk
{
public:
    cBuff() noexcept : cMemChunk(m_elements, sizeof(m_elements)) {}

private:
    T m_elements[N];
};

// A host text as narrow text. Throws HostError when the host cannot convert it.
template <std::uint32_t N>
class cCharBuff : public cBuff<char, N>
{
public:
    cCharBuff(const HostWideString& text, CodePage codePage) { this->Convert(text, codePage); }

    const char* c_str() const noexcept { return static_cast<const char*>(this->Data()); }
    std::string_view view() const noexcept { return {c_str(), this->Size() - 1}; }
};

} // namespace velmar
