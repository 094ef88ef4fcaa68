/*
 * Each call goes on to the wrapped file, while the position is tracked here, which works only as
 * long as nobody else moves that file.
 */
#include "ap/db/readable_with_tell.h"

#include "ap/error.h"

namespace ap {

ReadableWTell::ReadableWTell(std::shared_ptr<ReadableFileI> file) : m_file(std::move(file))
{
    if (!m_file)
        throw Error("null readable for tell");
    m_position = m_file->file_seek(0);
}

std::int64_t ReadableWTell::file_seek(std::int64_t position)
{
    m_position = m_file->file_seek(position);
    return m_position;
}

std::uint64_t ReadableWTell::file_size()
{
    return m_file->file_size();
}

std::int64_t ReadableWTell::file_read(void* buffer, std::uint64_t count)
{
    const std::int64_t copied = m_file->file_read(buffer, count);
    // A result of 0 or less copied nothing and must not move the position.
    if (copied > 0)
        m_position += copied;
    return copied;
}

} // namespace ap
