#pragma once

#include "ap/logo/image_data_provider.h"

#include <array>
#include <cstddef>
#include <span>

namespace ap::logo {

// Decoding takes time in proportion to the bytes, however few the pixels, so a source counts as ending here.
// Common mail servers refuse a whole message of this size.
constexpr std::uint32_t kMaxImageBytes = 32 * 1024 * 1024;

// Reads until the buffer is full or the source ends, and returns the count read.
std::size_t ReadFully(ImageDataProviderI& source, std::span<std::uint8_t> buffer);

// Serves the many small reads of a parser from few large ones, since each may be a call into the host.
//
// One thread at a time.
class SourceReader
{
public:
    static constexpr int kEnd = -1;

    // Nothing can be read before a Seek has succeeded.
    explicit SourceReader(ImageDataProviderI& source) noexcept : m_source(source) {}
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    bool Seek(std::int32_t position);
    std::uint32_t Position() const noexcept
    {
        return m_fetched - static_cast<std::uint32_t>(m_unread.size());
    }

    // From one to `limit` bytes, valid until the next call; none at the end.
    std::span<const std::uint8_t> Take(std::size_t limit);

    // One byte, or kEnd.
    int ReadByte();

    // Both return the count, which is smaller only at the end.
    std::size_t Read(std::span<std::uint8_t> buffer);
    std::size_t Skip(std::size_t count);

    bool ReadAll(std::span<std::uint8_t> buffer) { return Read(buffer) == buffer.size(); }

private:
    void Refill();

    ImageDataProviderI& m_source;
    std::array<std::uint8_t, 8192> m_buffer;
    std::span<const std::uint8_t> m_unread;
    std::uint32_t m_fetched = 0; // where the source stands
    bool m_ended = true;
};

} // namespace ap::logo
