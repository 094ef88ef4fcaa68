/*
 * Lets standard stream code read a database file. OpenDatabaseStream wraps the file in a device
 * that keeps a read position, puts a Boost stream buffer over the device and gives that buffer to
 * a DatabaseStream, which owns it. Extraction then pulls blocks through read, and repositioning
 * goes through seek.
 */
#include "ap/db/database_stream.h"

#include "ap/db/readable_with_tell.h"

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/stream_buffer.hpp>

namespace ap {
namespace {

namespace io = boost::iostreams;

template <class Char>
class ReadableDevice_Tmpl
{
    static_assert(sizeof(Char) == 1, "counts and positions are passed on as bytes");

public:
    using char_type = Char;
    struct category : io::device_tag, io::input_seekable
    {};

    explicit ReadableDevice_Tmpl(std::shared_ptr<ReadableFileI> file) : m_file(std::move(file)) {}

    std::streamsize read(Char* characters, std::streamsize count)
    {
        // Boost devices signal the end with -1, so a count of 0 from the file must be translated.
        constexpr std::streamsize kEndOfStream = -1;
        const std::int64_t copied = m_file.file_read(characters, count);
        return copied > 0 ? static_cast<std::streamsize>(copied) : kEndOfStream;
    }

    std::streampos seek(io::stream_offset offset, std::ios_base::seekdir direction)
    {
        // The file takes absolute positions only. In a file of 100 bytes, -10 from the end becomes
        // 90.
        if (direction == std::ios_base::cur)
            offset += m_file.tell();
        else if (direction == std::ios_base::end)
            offset += static_cast<io::stream_offset>(m_file.file_size());
        return m_file.file_seek(offset);
    }

private:
    ReadableWTell m_file;
};

} // namespace

// The base is initialised before m_buffer, so buffer.get() still sees the pointer that is moved
// afterwards.
DatabaseStream::DatabaseStream(std::unique_ptr<std::streambuf> buffer)
    : std::istream(buffer.get()), m_buffer(std::move(buffer))
{
    imbue(std::locale::classic());
    // With badbit in the mask, the stream rethrows an exception from its buffer instead of only
    // setting the bit.
    exceptions(badbit);
}

DatabaseStream OpenDatabaseStream(std::shared_ptr<ReadableFileI> file)
{
    using Device = ReadableDevice_Tmpl<char>;
    const Device device(std::move(file));
    return DatabaseStream(std::make_unique<io::stream_buffer<Device>>(device));
}

} // namespace ap
