#pragma once

#include "uxa/rtl/non_copyable.h"

#include <filesystem>
#include <string>

namespace host {

// What "%Temp%" stands for. The module writes a file of a fixed name there, so the folder has a name that
// nobody can guess and is closed to other users. It is removed with all it holds.
//
// Any thread may call.
class PrivateFolder : uxa::NonCopyable
{
public:
    // Makes it under TMPDIR, whose path must be valid UTF-8, or throws std::system_error.
    PrivateFolder();
    ~PrivateFolder();

    const std::filesystem::path& Path() const noexcept { return m_path; }

    // Replaces a leading "%Temp%", and takes the backslashes behind it for separators. Any other path is the
    // name of a file on this system as it stands.
    std::u16string Expand(std::u16string path) const;

private:
    std::filesystem::path m_path;
};

} // namespace host
