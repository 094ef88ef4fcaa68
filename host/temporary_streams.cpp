/*
 * Keeps the bytes of a stream in one heap block that grows on demand. Write, SetSize and the
 * constructor all go through Resize, which alone allocates and sets the size. The position is
 * independent of the size and may lie behind the end, after a Seek or a shrinking SetSize.
 */
#include "host/temporary_streams.h"

#include <algorithm>
#include <new>

namespace host {
namespace {

class MemoryStream final : public Transient<uxa::IIO>
{
public:
    MemoryStream(Core& core, Heap& heap, std::string_view bytes) : Transient(core), m_heap(heap)
    {
        Resize(bytes.size());
        std::ranges::copy(bytes, m_bytes);
    }
    ~MemoryStream() override { m_heap.Free(m_bytes); }

    result_t Read(void* buffer, std::uint32_t count, std::uint32_t* read) override
    {
        return m_core.Serve(HostCall::Stream, [&] {
            // With size 10 and position 8, a read of 5 gives 2 bytes. At position 12 `start` is
            // held at 10, so the read gives 0 bytes and leaves the position alone.
            const std::uint64_t start = std::min(m_position, m_size);
            *read = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, m_size - start));
            std::copy_n(m_bytes + start, *read, static_cast<char*>(buffer));
            m_position += *read;
        });
    }

    result_t Write(const void* buffer, std::uint32_t count, std::uint32_t* written) override
    {
        return m_core.Serve(HostCall::Stream, [&] {
            // A write inside the stream keeps its size. With size 10, 3 bytes at position 12 make
            // it 15, and Resize has set the skipped bytes 10 and 11 to 0. The sum cannot wrap, as
            // Seek takes no position above INT64_MAX.
            Resize(std::max(m_size, m_position + count));
            std::copy_n(static_cast<const char*>(buffer), count, m_bytes + m_position);
            m_position += count;
            *written = count;
        });
    }

    result_t Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* position) override
    {
        // Only offsets from the start are supported. Going past the end is allowed and does not
        // grow the stream until something is written.
        if (origin != kFromStart || offset < 0)
            return kInvalidArgument;
        return m_core.Serve(HostCall::Stream, [&] {
            m_position = offset;
            if (position)
                *position = m_position;
        });
    }

    result_t GetPosition(std::uint64_t* position) override
    {
        return m_core.Serve(HostCall::Stream, [&] { *position = m_position; });
    }

    result_t GetSize(std::uint64_t* size) override
    {
        return m_core.Serve(HostCall::Stream, [&] { *size = m_size; });
    }

    result_t SetSize(std::uint64_t size) override
    {
        return m_core.Serve(HostCall::Stream, [&] { Resize(size); });
    }

private:
    // As much as one call can read.
    static constexpr std::uint64_t kMaxSize = UINT32_MAX;

    // New bytes are 0.
    void Resize(std::uint64_t size)
    {
        if (size > m_capacity) {
            const std::uint64_t capacity = uxa::DoubledOr(size, m_capacity, kMaxSize);
            // A size above the limit is treated like a failed allocation. Either throws before a
            // member changes, so size, capacity and pointer still agree.
            void* grown = size <= kMaxSize ? m_heap.Reallocate(m_bytes, capacity) : nullptr;
            if (!grown)
                throw std::bad_alloc();
            m_bytes = static_cast<char*>(grown);
            m_capacity = capacity;
        }
        // Shrinking keeps the block, so old bytes remain behind the end. Going from 10 to 4 and
        // back to 10 must clear bytes 4 to 9 again.
        if (size > m_size)
            std::fill(m_bytes + m_size, m_bytes + size, '\0');
        m_size = size;
    }

    Heap& m_heap;
    char* m_bytes = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_capacity = 0;
    std::uint64_t m_position = 0;
};

} // namespace

result_t TemporaryStreams::Create(uxa::IIO** stream)
{
    return m_core.Hand(HostCall::Stream, stream, [&] { *stream = CreateFrom({}).detach(); });
}

uxa::objptr_t<uxa::IIO> TemporaryStreams::CreateFrom(std::string_view bytes)
{
    return new MemoryStream(m_core, m_heap, bytes);
}

} // namespace host
