#pragma once

#include "uxa/rtl/non_copyable.h"
#include "uxa/rtl/result.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace host {

// An open file. What the system refuses throws velmar::HostError.
//
// One thread at a time.
class File : uxa::NonCopyable
{
public:
    enum class Mode
    {
        Read,
        // Creates or empties a file that only the user can read. A symbolic link in its place is refused.
        Rewrite,
    };

    File(const std::string& path, Mode mode);
    ~File();

    struct stat Status() const;
    // Returns the count read, which is 0 at the end.
    std::size_t Read(std::uint64_t offset, std::span<std::byte> buffer) const;
    void Write(std::uint64_t offset, std::span<const std::byte> bytes) const;

private:
    int m_descriptor;
};

// Of a symbolic link it removes the link.
void RemoveFile(const std::string& path);

} // namespace host
