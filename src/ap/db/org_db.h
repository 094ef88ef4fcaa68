#pragma once

#include "ap/db/file_system.h"

#include <map>
#include <optional>

namespace ap {

// Links to such an organisation say nothing about a page.
constexpr std::int32_t kBannerOrgKind = 6;

struct OrgRecord
{
    std::uint32_t id = 0;
    std::int32_t kind = kBannerOrgKind;
    std::string name;
    std::string text2;
};

// The known organisations. Only the low 32 bits of an id count.
//
// Read-only: any number of threads may ask at once.
class OrgDBI
{
public:
    // Leaves the record alone when the id is unknown.
    virtual bool get(std::uint64_t id, OrgRecord& record) const = 0;
    virtual ~OrgDBI() = default;

    // The kind alone, without copying the texts. Empty when the id is unknown.
    virtual std::optional<std::int32_t> kindOf(std::uint64_t id) const = 0;
};

// The file has two lines for each organisation: "<id> <kind> <name>", then the second text. Loading ends at
// the first record that cannot be read, and a later record replaces an earlier one of the same id.
class SimpleOrgDB final : public OrgDBI
{
public:
    explicit SimpleOrgDB(std::shared_ptr<ReadableFileI> file);

    bool get(std::uint64_t id, OrgRecord& record) const override;
    std::optional<std::int32_t> kindOf(std::uint64_t id) const override;

private:
    const OrgRecord* Find(std::uint64_t id) const;

    std::map<std::uint32_t, OrgRecord> m_records;
};

// Loads "orgs_db.txt".
std::shared_ptr<SimpleOrgDB> openOrgDB(FileSystemI& files);

} // namespace ap
