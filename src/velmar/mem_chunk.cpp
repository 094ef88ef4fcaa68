#include "velmar/mem_chunk.h"

#include "velmar/import_slot.h"

#include <cstring>

namespace velmar {

bool cMemChunk::Reserve(std::uint32_t count, bool keepContents) noexcept
{
    if (count == kKeepSize || count <= capacity)
        return true;
    if (!keepContents)
        Clear();

    void* block = heap ? data : nullptr;
    if (Failed(HostReallocate(block, count))) {
        Clear();
        return false;
    }
    if (!heap && size != 0)
        std::memcpy(block, data, size);
    heap = Root()->system;
    data = block;
    capacity = size = count;
    return true;
}

bool cMemChunk::Resize(std::uint32_t count, bool keepContents) noexcept
{
    if (count == 0)
        Clear();
    if (!Reserve(count, keepContents))
        return false;
    if (count != kKeepSize)
        size = count;
    return true;
}

void cMemChunk::Clear() noexcept
{
    if (heap)
        heap->Free(data);
    static_cast<tag_MemChunk&>(*this) = {m_storage, 0, m_storageSize};
}

void cMemChunk::Convert(const HostWideString& text, CodePage codePage)
{
    auto& convert = HostImportSlot<ConvertTextImport>::GetOrThrow();
    const auto sourceSize = static_cast<std::uint32_t>(text.size() * sizeof(char16_t));
    std::uint32_t needed = 0;
    const auto attempt = [&] {
        return convert(data, capacity, codePage, text.c_str(), sourceSize, CodePage::Utf16,
                       ConvertTextImport::kAddTerminator, &needed);
    };

    result_t result = attempt();
    if (result == kBufferTooSmall)
        result = Resize(needed, false) ? attempt() : kOutOfMemory;
    ThrowIfFailed(result, "Can't convert text");
    size = needed;
}

} // namespace velmar
