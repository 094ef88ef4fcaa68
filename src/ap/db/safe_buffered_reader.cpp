/*
 * Small reads are served from a block that is refilled from the file once it is used up. The block
 * and its unread rest sit in one shared object, so a copied reader goes on where the other
 * stopped.
 */
#include "ap/db/safe_buffered_reader.h"

#include "ap/error.h"

#include <algorithm>
#include <span>
#include <vector>

namespace ap {

struct SafeBufferedReader::Buffer
{
    std::vector<char> block;
    // Points into the block, which is therefore never resized after the constructor.
    std::span<const char> unread;
};

SafeBufferedReader::SafeBufferedReader(std::shared_ptr<ReadableFileI> file, std::uint32_t capacity)
    : m_file(std::move(file)), m_buffer(std::make_shared<Buffer>())
{
    if (!m_file)
        throw Error("null readable file");
    m_buffer->block.resize(capacity);
}

std::int64_t SafeBufferedReader::read(void* destination, std::uint64_t count)
{
    std::span<const char>& unread = m_buffer->unread;
    std::uint64_t copied = 0;
    // With a block of 4, a read of 6 takes 4, refills, takes 2 and leaves 2 for the next read.
    while (copied < count && (!unread.empty() || Refill())) {
        const auto run = static_cast<std::size_t>(std::min<std::uint64_t>(count - copied, unread.size()));
        std::copy_n(unread.data(), run, static_cast<char*>(destination) + copied);
        unread = unread.subspan(run);
        copied += run;
    }
    return static_cast<std::int64_t>(copied);
}

bool SafeBufferedReader::Refill()
{
    const std::int64_t count = m_file->file_read(m_buffer->block.data(), m_buffer->block.size());
    if (count <= 0)
        return false;
    m_buffer->unread = std::span(m_buffer->block).first(static_cast<std::size_t>(count));
    return true;
}

} // namespace ap
