#include "host/private_folder.h"

#include "host/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace host {

PrivateFolder::PrivateFolder()
{
    const char* chosen = std::getenv("TMPDIR");
    const std::filesystem::path parent = chosen && *chosen ? chosen : "/tmp";
    // Absolute, so that it is still found after the process changes its folder.
    std::string name = std::filesystem::absolute(parent) / "baitwatch-XXXXXX";
    // The engine opens its file by a wide path, which it does not hand to the host to convert.
    const bool usable = IsValidUtf8(name);
    if (!usable || !mkdtemp(name.data())) {
        const int error = usable ? errno : EILSEQ;
        throw std::system_error(error, std::generic_category(),
                                "cannot create a folder in " + parent.string());
    }
    m_path = name;
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::u16string PrivateFolder::Expand(std::u16string path) const
{
    constexpr std::u16string_view kName = u"%Temp%";
    if (path.starts_with(kName)) {
        std::ranges::replace(path, u'\\', u'/');
        path.replace(0, kName.size(), ToUtf16(m_path.native()));
    }
    return path;
}

} // namespace host
