#include "ap/db/readable_buffer.h"

#include "ap/error.h"

#include <algorithm>

namespace util {

ReadableBuffer::ReadableBuffer(const void* bytes, std::uint32_t size)
    : m_bytes(static_cast<const char*>(bytes)), m_size(size)
{
    if (!bytes)
        throw ap::Error("ReadableBuffer: inited with nullptr");
}

std::int64_t ReadableBuffer::file_seek(std::int64_t position)
{
    if (position < 0 || position >= m_size)
        return kSeekRefused;
    m_position = static_cast<std::uint32_t>(position);
    return position;
}

std::int64_t ReadableBuffer::file_read(void* buffer, std::uint64_t count)
{
    const auto copied = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, m_size - m_position));
    std::copy_n(m_bytes + m_position, copied, static_cast<char*>(buffer));
    m_position += copied;
    return copied;
}

} // namespace util
