/*
 * Reads, writes and deletes files through POSIX calls, turning their refusals into
 * velmar::HostError. Each call but close goes through Checked, which repeats it after EINTR. A
 * File owns one descriptor from constructor to destructor, and offsets come from the caller, so no
 * file position is carried from one call to the next.
 */
#include "host/file.h"

#include "platform/last_error.h"
#include "velmar/result.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {

// Repeats a call that a signal interrupted.
template <class Call>
auto Checked(const char* failure, Call call)
{
    for (;;) {
        if (const auto result = call(); result >= 0)
            return result;
        if (errno != EINTR)
            throw velmar::HostError(failure, uxa::Win32ErrorToResult(platform::LastError()));
    }
}

// The system would stop at a zero, and reach some other file.
const char* SystemPath(const std::string& path)
{
    if (path.find('\0') != std::string::npos)
        throw velmar::HostError("Can't use path", uxa::kInvalidPathName);
    return path.c_str();
}

int Open(const char* path, File::Mode mode)
{
    // O_NOFOLLOW looks at the last component only; links among the directories of the path are
    // still followed.
    const int flags = mode == File::Mode::Read ? O_RDONLY : O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW;
    return Checked("Can't open file", [&] { return open(path, flags | O_CLOEXEC, S_IRUSR | S_IWUSR); });
}

} // namespace

File::File(const std::string& path, Mode mode) : m_descriptor(Open(SystemPath(path), mode)) {}

File::~File()
{
    close(m_descriptor);
}

struct stat File::Status() const
{
    struct stat status = {};
    Checked("Can't examine file", [&] { return fstat(m_descriptor, &status); });
    return status;
}

std::size_t File::Read(std::uint64_t offset, std::span<std::byte> buffer) const
{
    return Checked("Can't read file", [&] {
        // May return fewer bytes than the buffer holds, and unlike Write it does not go on for the
        // rest.
        return pread(m_descriptor, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    });
}

void File::Write(std::uint64_t offset, std::span<const std::byte> bytes) const
{
    while (!bytes.empty()) {
        const std::size_t written = Checked("Can't write file", [&] {
            return pwrite(m_descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        });
        // pwrite may take only a part: of 10 bytes for offset 100, 6 written leave 4 for offset
        // 106.
        bytes = bytes.subspan(written);
        offset += written;
    }
}

void RemoveFile(const std::string& path)
{
    Checked("Can't remove file", [&] { return unlink(SystemPath(path)); });
}

} // namespace host
