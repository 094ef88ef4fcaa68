/*
 * Lets the analysis library read host streams through its own two interfaces, one for files and
 * one for images. Each call goes straight to the stream, which holds the position; the adapters
 * buffer nothing. Failed results become exceptions, except in the image seek.
 */
#include "anti_phishing/stream_adapters.h"

#include "uxa/rtl/checked_result.h"

#include <stdexcept>

namespace anti_phishing {

// The stream is not rewound, so reading starts wherever it stands.
ReadableFileStream::ReadableFileStream(uxa::IIO* stream) : m_stream(stream)
{
    if (!stream)
        throw std::invalid_argument("ReadableFileStream::ReadableFileStream: null stream pointer");
}

std::int64_t ReadableFileStream::file_seek(std::int64_t position)
{
    std::uint64_t reached = 0;
    // The answer is the position that the stream reports, not the one asked for.
    uxa::Require(uxa::Succeeded(m_stream->Seek(position, uxa::IIO::kFromStart, &reached)),
                 "ReadableFileStream::file_seek: invalid seek");
    return static_cast<std::int32_t>(reached);
}

std::uint64_t ReadableFileStream::file_size()
{
    std::uint64_t size = 0;
    uxa::Require(uxa::Succeeded(m_stream->GetSize(&size)),
                 "ReadableFileStream::file_size: failed to get stream size");
    return static_cast<std::uint32_t>(size);
}

std::int64_t ReadableFileStream::file_read(void* buffer, std::uint64_t count)
{
    // Nothing to copy is not a failure, and the stream is not touched.
    if (!buffer || count == 0)
        return 0;
    const auto copied = uxa::ReadSome(*m_stream, buffer, static_cast<std::uint32_t>(count));
    // Only a missing value is a failure; a count below the one asked for is returned as it is.
    uxa::Require(copied.has_value(), "ReadableFileStream::file_read: failed to read from stream");
    return *copied;
}

ImageLoadStream::ImageLoadStream(uxa::IIO* stream) : m_stream(stream)
{
    if (!stream)
        throw std::invalid_argument("ImageLoadStream::ImageLoadStream: null stream pointer");
}

std::int32_t ImageLoadStream::read(void* buffer, std::int32_t count)
{
    if (!buffer || count == 0)
        return 0;
    // Must come before the cast below, which would turn -1 into a request for 4294967295 bytes.
    if (count < 0)
        throw std::invalid_argument("ImageLoadStream::read: negative bytes to read value");
    // Never above the positive count, so never negative either.
    const auto copied = uxa::ReadSome(*m_stream, buffer, static_cast<std::uint32_t>(count));
    uxa::Require(copied.has_value(), "ImageLoadStream::read: failed to read from stream");
    return static_cast<std::int32_t>(*copied);
}

bool ImageLoadStream::seek(std::int32_t position)
{
    std::uint64_t reached = 0;
    // A negative position is refused before the stream is asked, so its position stays as it was.
    return position >= 0 && uxa::Succeeded(m_stream->Seek(position, uxa::IIO::kFromStart, &reached));
}

std::int32_t ImageLoadStream::tell()
{
    std::uint64_t position = 0;
    uxa::Require(uxa::Succeeded(m_stream->GetPosition(&position)),
                 "ImageLoadStream::tell: failed to get stream position");
    return static_cast<std::int32_t>(position);
}

} // namespace anti_phishing
