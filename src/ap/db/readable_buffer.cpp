/*
 * A read copies from the unread tail and moves the position on; a seek sets it outright.
 */
#include "ap/db/readable_buffer.h"

#include "ap/error.h"

#include <algorithm>

namespace util {

ReadableBuffer::ReadableBuffer(const void* bytes, std::size_t size)
{
    if (!bytes)
        throw ap::Error("ReadableBuffer: inited with nullptr");
    m_bytes = {static_cast<const char*>(bytes), size};
}

std::int64_t ReadableBuffer::file_seek(std::int64_t position)
{
    // With 5 bytes the last position accepted is 4, and an empty buffer refuses even 0.
    if (position < 0 || position >= std::ssize(m_bytes))
        return kSeekRefused;
    m_position = static_cast<std::size_t>(position);
    return position;
}

std::int64_t ReadableBuffer::file_read(void* buffer, std::uint64_t count)
{
    // Cut to what is left, so the position never passes the end.
    const auto copied = static_cast<std::size_t>(std::min<std::uint64_t>(count, unread().size()));
    m_position += unread().copy(static_cast<char*>(buffer), copied);
    return static_cast<std::int64_t>(copied);
}

} // namespace util
