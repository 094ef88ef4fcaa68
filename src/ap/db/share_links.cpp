/*
 * Pairs of words go into a map from a host to its set of paths, and a lookup finds the host first
 * and then the path.
 */
#include "ap/db/share_links.h"

#include "ap/db/database_stream.h"

namespace ap {

HostsPathesDB::HostsPathesDB(std::istream& stream)
{
    // A last host without a path is dropped.
    for (std::string host, path; stream >> host >> path;)
        m_pathsByHost[host].insert(path);
}

bool HostsPathesDB::contains(std::string_view host, std::string_view path) const
{
    const auto paths = m_pathsByHost.find(host);
    return paths != m_pathsByHost.end() && paths->second.contains(path);
}

std::shared_ptr<HostsPathesDB> openShareLinks(FileSystemI& files)
{
    auto stream = OpenDatabaseStream(files.open("share_links.txt"));
    return std::make_shared<HostsPathesDB>(stream);
}

} // namespace ap
