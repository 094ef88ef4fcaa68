/*
 * Loads a whole file into memory and serves copies of its ranges. Create opens, measures and reads
 * the file, and throws if a step fails, so a reader exists only with its bytes complete. Read
 * never changes them.
 */
#include "anti_phishing/file_buffered_reader.h"

#include "platform/file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace anti_phishing {
namespace {

// Positions have 32 bits, so the end of a larger file could not be reached.
constexpr std::uint64_t kMaxFileSize = std::numeric_limits<std::uint32_t>::max();

constexpr char kReadFailed[] = "FileBufferedReaderImpl::Create(): failed to read from file";

} // namespace

std::shared_ptr<IFileBufferedReader> FileBufferedReaderImpl::Create(std::u16string_view path)
{
    auto file = platform::InputFile::Open(path);
    if (!file)
        throw std::runtime_error("FileBufferedReaderImpl::Create(): failed to open file");
    const std::optional<std::uint64_t> size = file->Size();
    if (!size)
        throw std::runtime_error("FileBufferedReaderImpl::Create(): failed to get file size");
    if (*size > kMaxFileSize)
        throw std::runtime_error(kReadFailed);

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
    // A short read counts as a failure, so a partly loaded file never becomes a reader.
    if (file->Read(bytes) != bytes.size())
        throw std::runtime_error(kReadFailed);
    return std::make_shared<FileBufferedReaderImpl>(std::move(bytes));
}

std::uint32_t FileBufferedReaderImpl::Read(void* buffer, std::uint32_t position, std::uint32_t count) const
{
    if (!buffer)
        throw std::invalid_argument("FileBufferedReaderImpl::Read(): invalid buf");
    // Must precede the subtraction below, which would wrap for a position past the end. An empty
    // file refuses position 0 too.
    if (position >= m_bytes.size())
        throw std::length_error("FileBufferedReaderImpl::Read(): invalid position to start reading");
    // With 10 bytes, position 7 and count 8, only the last 3 are copied.
    const std::size_t copied = std::min<std::size_t>(count, m_bytes.size() - position);
    std::memcpy(buffer, m_bytes.data() + position, copied);
    return static_cast<std::uint32_t>(copied);
}

} // namespace anti_phishing
