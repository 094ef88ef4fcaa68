#pragma once

#include "ap/db/file_system.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string_view>

namespace ap {

// The targets of "share this page" buttons, which lead to an organisation without saying anything about the
// page that carries them.
//
// Read-only: any number of threads may ask at once.
class HostsPathesDB
{
public:
    // The text is words, taken two at a time as a host and a path.
    explicit HostsPathesDB(std::istream& stream);

    // Both are compared exactly, in their letter case too.
    bool contains(std::string_view host, std::string_view path) const;

private:
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> m_pathsByHost;
};

// Loads "share_links.txt".
std::shared_ptr<HostsPathesDB> openShareLinks(FileSystemI& files);

} // namespace ap
