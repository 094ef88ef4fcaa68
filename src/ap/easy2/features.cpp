#include "ap/easy2/features.h"

namespace ap::easy2 {
namespace {

template <class... Values>
void Append(std::vector<double>& features, Values... values)
{
    (features.push_back(static_cast<double>(values)), ...);
}

double RatioOrZero(double amount, std::uint64_t count)
{
    return count == 0 ? 0 : amount / static_cast<double>(count);
}

} // namespace

std::vector<double> WebFeatures(const UrlScoreStats& stats)
{
    std::vector<double> features;
    Append(features, stats.PhishingUrls(), stats.ipUrls, stats.garbageScores.size());
    LexemeFeatures(stats, features);
    statsToFeatures(stats.Page(), features);
    // In place of the number of scripts: how much the page centres on one organisation.
    features.back() = RatioOrZero(1, total_orgs(stats.Page()).size());
    return features;
}

std::vector<double> MailFeatures(const UrlScoreStats& stats)
{
    std::vector<double> features;
    for (std::size_t level = 0; level < kPhishingClasses; ++level) {
        // The average is a float, like the sum it comes from.
        const float sum = stats.phishingWeightSums[level];
        const std::uint64_t count = stats.phishingCounts[level];
        Append(features, sum, count == 0 ? 0.0f : sum / static_cast<float>(count));
    }
    Append(features, stats.ipUrls, stats.garbageScores.size());
    Append(features, stats.staticOrgUrls, stats.orgUrls, stats.otherUrls, stats.logoOrgs.size());
    Append(features, SumOfCounts(stats.orgUrlIds), SumOfCounts(stats.phishingOrgs),
           SumOfCounts(MentionedOrganisations(stats)));
    statsToFeatures(stats.Page(), features);
    LexemeFeatures(stats, features);
    return features;
}

std::uint32_t WebFeatureCount()
{
    return static_cast<std::uint32_t>(WebFeatures({}).size());
}

std::uint32_t MailFeatureCount()
{
    return static_cast<std::uint32_t>(MailFeatures({}).size());
}

} // namespace ap::easy2
