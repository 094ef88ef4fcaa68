/*
 * Loads the organisations from a text file into a map and answers lookups by id from memory. The
 * constructor reads records until one fails, and both queries go through Find. The map does not
 * change after construction.
 */
#include "ap/db/org_db.h"

#include "ap/ascii.h"
#include "ap/db/database_stream.h"
#include "ap/error.h"

#include <boost/algorithm/string/trim.hpp>

namespace ap {
namespace {

constexpr std::int32_t kLastOrgKind = 7;

std::optional<OrgRecord> ReadRecord(std::istream& stream)
{
    OrgRecord record;
    stream >> record.id >> record.kind;
    std::getline(stream, record.name);
    std::getline(stream, record.text2);
    // One check is enough, because after a failure the later extractions fail too.
    if (!stream)
        return std::nullopt;

    // Kinds outside 0 to 7 are folded into the banner kind: both -1 and 8 become 6.
    if (record.kind < 0 || record.kind > kLastOrgKind)
        record.kind = kBannerOrgKind;
    // The name still has the blank that separated it from the kind.
    boost::algorithm::trim_if(record.name, IsAsciiSpace<char>);
    boost::algorithm::trim_if(record.text2, IsAsciiSpace<char>);
    return record;
}

} // namespace

SimpleOrgDB::SimpleOrgDB(std::shared_ptr<ReadableFileI> file)
{
    if (!file)
        throw Error("Failed to load orgs db - null file");
    auto stream = OpenDatabaseStream(std::move(file));
    if (!stream)
        throw Error("Failed to load orgs db");
    while (const auto record = ReadRecord(stream))
        m_records[record->id] = *record;
}

bool SimpleOrgDB::get(std::uint64_t id, OrgRecord& record) const
{
    const OrgRecord* found = Find(id);
    if (found)
        record = *found;
    return found != nullptr;
}

std::optional<std::int32_t> SimpleOrgDB::kindOf(std::uint64_t id) const
{
    const OrgRecord* found = Find(id);
    return found ? std::optional(found->kind) : std::nullopt;
}

const OrgRecord* SimpleOrgDB::Find(std::uint64_t id) const
{
    // The cast drops the high half, so 0x100000005 finds the record with id 5.
    const auto found = m_records.find(static_cast<std::uint32_t>(id));
    return found == m_records.end() ? nullptr : &found->second;
}

std::shared_ptr<SimpleOrgDB> openOrgDB(FileSystemI& files)
{
    return std::make_shared<SimpleOrgDB>(files.open("orgs_db.txt"));
}

} // namespace ap
