#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace ap {

class FileSystemI;
struct Settings;

// Organisation ids have 32 bits in the database and are sign-extended here.
struct UrlAnalysisResult
{
    bool staticResource = false; // ends with the extension of an image or a flash file
    bool isOrganisation = false; // a known organisation's own address
    bool isIp = false;
    std::uint64_t orgId = 0; // when isOrganisation
    bool isPhishing = false; // imitates an organisation
    float weight = 0;        // when isPhishing
    float score = 0;         // how much the host looks like garbage
    std::set<std::uint64_t> phishingOrgs;
    std::string scheme;
    std::string host; // as written
    std::string path;
    std::string query;
};

// Tells an organisation's own URLs from those that imitate one.
//
// Immutable: any number of threads may analyse at once.
class UrlAnalyzer
{
public:
    class DB;

    explicit UrlAnalyzer(std::shared_ptr<const DB> db) noexcept : m_db(std::move(db)) {}

    // Overwrites all of `result`, which `url` must not refer into. With a result that is used again and
    // again, an ordinary URL takes no allocation.
    void analyze(std::string_view url, UrlAnalysisResult& result) const;

private:
    std::shared_ptr<const DB> m_db;
};

// Loads "tlds_v5" and "pats_v5". `settings` are those of the same database, which are not in force yet.
std::shared_ptr<const UrlAnalyzer::DB> MakeUrlAnalyzerDB(FileSystemI& files, const Settings& settings);

} // namespace ap
