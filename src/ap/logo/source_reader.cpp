/*
 * Fetches a source block by block and hands the bytes out in pieces. Whatever consumes bytes goes
 * through Take, which calls Refill once the unread part of the buffer is used up. The position is
 * the bytes fetched less those unread, so the two must change together.
 */
#include "ap/logo/source_reader.h"

#include <algorithm>

namespace ap::logo {

std::size_t ReadFully(ImageDataProviderI& source, std::span<std::uint8_t> buffer)
{
    std::size_t done = 0;
    while (done < buffer.size()) {
        const auto wanted = static_cast<std::int32_t>(buffer.size() - done);
        const std::int32_t count = source.read(buffer.data() + done, wanted);
        // A source that claims more than was asked for is treated as ended, since adding its count
        // would carry `done` past the buffer.
        if (count <= 0 || count > wanted)
            break;
        done += count;
    }
    return done;
}

bool SourceReader::Seek(std::int32_t position)
{
    m_unread = {};
    // The limit keeps the subtraction in Refill from wrapping. A negative position turns into a
    // huge unsigned one and lands on the limit, which leaves no room to read.
    m_fetched = std::min(static_cast<std::uint32_t>(position), kMaxImageBytes);
    m_ended = !m_source.seek(position);
    return !m_ended;
}

void SourceReader::Refill()
{
    const auto room =
        std::span(m_buffer).first(std::min<std::size_t>(m_buffer.size(), kMaxImageBytes - m_fetched));
    m_unread = room.first(ReadFully(m_source, room));
    m_fetched += static_cast<std::uint32_t>(m_unread.size());
    // A short block marks the end, and the source is not read again before the next Seek.
    m_ended = m_unread.size() < m_buffer.size();
}

std::span<const std::uint8_t> SourceReader::Take(std::size_t limit)
{
    if (m_unread.empty() && !m_ended)
        Refill();
    const auto taken = m_unread.first(std::min(limit, m_unread.size()));
    m_unread = m_unread.subspan(taken.size());
    return taken;
}

int SourceReader::ReadByte()
{
    const auto taken = Take(1);
    return taken.empty() ? kEnd : taken.front();
}

std::size_t SourceReader::Read(std::span<std::uint8_t> buffer)
{
    std::size_t done = 0;
    while (done < buffer.size()) {
        const auto taken = Take(buffer.size() - done);
        if (taken.empty())
            break;
        std::copy(taken.begin(), taken.end(), buffer.data() + done);
        done += taken.size();
    }
    return done;
}

std::size_t SourceReader::Skip(std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const std::size_t taken = Take(count - done).size();
        if (taken == 0)
            break;
        done += taken;
    }
    return done;
}

} // namespace ap::logo
