/*
 * Turns a URL into an UrlAnalysisResult by splitting it, rating the parts against the database and
 * copying both outcomes over. Fields that do not apply are reset, since callers may reuse a
 * result.
 */
#include "ap/url/url_analyzer.h"

#include "ap/error.h"
#include "ap/url/split_url.h"
#include "ap/url/url_database.h"

#include <algorithm>

namespace ap {
namespace {

std::uint64_t SignExtended(std::uint32_t orgId)
{
    // 0x80000001 becomes 0xFFFFFFFF80000001.
    return static_cast<std::uint64_t>(static_cast<std::int32_t>(orgId));
}

void StoreComponents(const url::ParsedUrl& parsed, UrlAnalysisResult& result)
{
    const std::string_view path = parsed.rest.substr(0, parsed.rest.find('?'));
    result.scheme = parsed.scheme;
    result.host = parsed.host;
    result.path = path;
    // The 1 skips the '?': "/a?b=1" gives the query "b=1". Without a '?', the minimum keeps the
    // position within the text, as substr throws beyond its end.
    result.query = parsed.rest.substr(std::min(path.size() + 1, parsed.rest.size()));
    result.isIp = (parsed.flags & url::ParsedUrl::kIpHost) != 0;
}

void StoreRating(const url::UrlRating& rating, UrlAnalysisResult& result)
{
    const url::UrlClass urlClass = url::classifyUrlMatch(rating);
    result.score = rating.score;
    result.staticResource = rating.staticResource;

    result.isOrganisation = urlClass == url::UrlClass::Organisation;
    result.orgId = result.isOrganisation ? SignExtended(rating.ownerOrgId) : 0;

    result.isPhishing = urlClass == url::UrlClass::Phishing || urlClass == url::UrlClass::LikelyPhishing;
    // The sign flips, so a rating of -2.5 becomes a weight of 2.5.
    result.weight = result.isPhishing ? -rating.rating : 0;
    result.phishingOrgs.clear();
    if (result.isPhishing) {
        for (const std::uint32_t orgId : rating.namedOrgs)
            result.phishingOrgs.insert(SignExtended(orgId));
    }
}

} // namespace

void UrlAnalyzer::analyze(std::string_view url, UrlAnalysisResult& result) const
{
    const url::ParsedUrl parsed = url::SplitUrl(url);
    // Thrown before anything is stored, so the result keeps its earlier contents.
    if ((parsed.flags & url::ParsedUrl::kParseError) != 0)
        throw Error("url parse error");

    StoreComponents(parsed, result);
    StoreRating(m_db->analyze(parsed), result);
}

std::shared_ptr<const UrlAnalyzer::DB> MakeUrlAnalyzerDB(FileSystemI& files, const Settings& settings)
{
    return std::make_shared<const UrlAnalyzer::DB>(files, settings, UrlAnalyzer::DB::Mode::General);
}

} // namespace ap
