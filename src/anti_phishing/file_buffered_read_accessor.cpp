/*
 * Gives the analysis library a file cursor over bytes that a shared reader holds. Seeks and reads
 * move a position of the accessor's own, and clones share the reader but not the position. Calls
 * that would open or change a file throw.
 */
#include "anti_phishing/file_buffered_read_accessor.h"

#include <stdexcept>

namespace anti_phishing {

FileBufferedReadAccessor::FileBufferedReadAccessor(std::shared_ptr<IFileBufferedReader> reader)
    : m_reader(std::move(reader))
{
    if (!m_reader)
        throw std::runtime_error(
            "FileBufferedReadAccessor::FileBufferedReadAccessor(): invalid reader specified");
    m_size = m_reader->Size();
}

std::int64_t FileBufferedReadAccessor::file_seek(std::int64_t position)
{
    // With 10 bytes, positions 0 to 9 are accepted and 10 is refused; an empty file accepts none.
    // The sign is tested first, as the cast would turn a negative number into a huge one.
    if (position < 0 || static_cast<std::uint64_t>(position) >= m_size)
        throw std::runtime_error("FileBufferedReadAccessor::file_seek(): invalid seek");
    m_position = static_cast<std::uint32_t>(position);
    return position;
}

std::int64_t FileBufferedReadAccessor::file_read(void* buffer, std::uint64_t count)
{
    const std::uint32_t copied = m_reader->Read(buffer, m_position, static_cast<std::uint32_t>(count));
    m_position += copied;
    return copied;
}

std::shared_ptr<ap::FileIO> FileBufferedReadAccessor::clone()
{
    auto copy = std::make_shared<FileBufferedReadAccessor>(m_reader);
    // The copy starts where this accessor stands, and moves independently from then on.
    copy->m_position = m_position;
    return copy;
}

void FileBufferedReadAccessor::open_for_reading(const std::string&)
{
    throw std::runtime_error("FileBufferedReadAccessor::open_for_reading() mustn't be called");
}

std::int64_t FileBufferedReadAccessor::file_write(const void*, std::uint64_t)
{
    throw std::runtime_error("FileBufferedReadAccessor::file_write() mustn't be called");
}

void FileBufferedReadAccessor::file_truncate(std::uint64_t)
{
    throw std::runtime_error("FileBufferedReadAccessor::file_truncate() mustn't be called");
}

} // namespace anti_phishing
