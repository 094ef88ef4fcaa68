#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform {

namespace {

// The system would stop at the zero and open some other file.
bool HasZero(const std::string& path)
{
    if (path.find('\0') == std::string::npos)
        return false;
    errno = EINVAL;
    return true;
}

} // namespace

std::optional<InputFile> InputFile::Open(const std::string& path)
{
    if (HasZero(path))
        return std::nullopt;
    // "e" keeps the descriptor out of processes that the host starts.
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file)
        return std::nullopt;
    return InputFile(file);
}

std::optional<InputFile> InputFile::Open(std::u16string_view path)
{
    try {
        return Open(std::filesystem::path(path).native());
    } catch (const std::filesystem::filesystem_error&) {
        errno = EILSEQ;
        return std::nullopt;
    }
}

std::optional<InputFile> InputFile::OpenRegular(const std::string& path)
{
    if (HasZero(path))
        return std::nullopt;
    // Without O_NONBLOCK, opening a pipe would wait for its writer. A regular file reads the same with it.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    std::FILE* stream = fdopen(descriptor, "rb");
    if (!stream) {
        const int error = errno;
        close(descriptor);
        errno = error;
        return std::nullopt;
    }
    InputFile file(stream);
    if (!file.Size()) {
        const int error = errno;
        file.m_file.reset();
        errno = error;
        return std::nullopt;
    }
    return file;
}

std::optional<std::uint64_t> InputFile::Size() const
{
    struct stat status = {};
    if (fstat(fileno(m_file.get()), &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    return status.st_size;
}

std::optional<std::size_t> InputFile::Read(std::span<std::uint8_t> buffer)
{
    if (buffer.empty())
        return 0;
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), m_file.get());
    if (std::ferror(m_file.get()))
        return std::nullopt;
    return count;
}

} // namespace platform
