/*
 * Gathers what the analysed URLs tell and derives the dominant organisation from it. Each added
 * URL falls into one of three groups, phishing, organisation or other, while its score and its IP
 * address are recorded whatever the group. The organisation ids from the page, the URLs and the
 * text are kept apart and merged only when a caller asks for them.
 */
#include "ap/easy2/url_score_stats.h"

#include "ap/url/host.h"
#include "ap/url/url_analyzer.h"

#include <numeric>

namespace ap::easy2 {
namespace {

constexpr float kLightPhishingLimit = 0.8f;
constexpr float kMediumPhishingLimit = 1.2f;

// Page() returns a reference, so the empty page has to outlive the call.
const PageStats kEmptyPage;

// A weight that is not a number falls into the last class.
std::size_t GetVerdictLevel(float weight)
{
    // The limits belong to the lower class: 0.8f gives 0, 1.0f gives 1 and 1.3f gives 2.
    if (weight <= kLightPhishingLimit)
        return 0;
    return weight <= kMediumPhishingLimit ? 1 : 2;
}

} // namespace

void UrlScoreStats::add(const UrlAnalysisResult& url)
{
    ++totalUrls;
    if (url.isPhishing) {
        const std::size_t level = GetVerdictLevel(url.weight);
        ++phishingCounts[level];
        phishingWeightSums[level] += url.weight;
        for (const std::uint64_t id : url.phishingOrgs)
            ++phishingOrgs[id];
    } else if (url.isOrganisation) {
        ++orgUrls;
        ++orgUrlIds[url.orgId];
        if (url.staticResource)
            ++staticOrgUrls;
    } else {
        ++otherUrls;
    }

    if (url.score != 0)
        garbageScores.push_back(url.score);
    if (url.isIp && !url::isLocalAddress(url.host))
        ++ipUrls;
}

const PageStats& UrlScoreStats::Page() const noexcept
{
    return pageStats ? *pageStats : kEmptyPage;
}

std::uint64_t UrlScoreStats::PhishingUrls() const noexcept
{
    return std::accumulate(phishingCounts.begin(), phishingCounts.end(), std::uint64_t{0});
}

OrgCounts MentionedOrganisations(const UrlScoreStats& stats)
{
    OrgCounts counts = total_orgs(stats.Page());
    Merge(counts, stats.orgUrlIds);
    Merge(counts, stats.phishingOrgs);
    // Widened with the sign, like the ids that come from URLs.
    for (const std::int64_t id : stats.values)
        ++counts[id];
    return counts;
}

std::uint64_t DominantOrganisation(const UrlScoreStats& stats)
{
    return DominantOrg(MentionedOrganisations(stats));
}

} // namespace ap::easy2
