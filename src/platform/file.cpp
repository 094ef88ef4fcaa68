#include "platform/file.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace platform {

std::optional<InputFile> InputFile::Open(const std::string& path)
{
    // The system would stop at the zero and open some other file.
    if (path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return std::nullopt;
    }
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
