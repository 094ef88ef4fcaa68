/*
 * Flattens statistics into a row of doubles, in which a feature is known only by its place. The
 * count functions run the same code on empty statistics, so a length cannot drift from its vector.
 */
#include "ap/easy2/features.h"

#include <concepts>

namespace ap::easy2 {
namespace {

// The fold pushes from left to right, so the order of the arguments is the order of the features.
template <class... Values>
void Append(std::vector<double>& features, Values... values)
{
    (features.push_back(static_cast<double>(values)), ...);
}

// In the type of the amount, so that a float sum gives a float average.
template <std::floating_point Amount>
Amount RatioOrZero(Amount amount, std::uint64_t count)
{
    // A sum of 3 over a count of 4 gives 0.75.
    return count == 0 ? Amount{0} : amount / static_cast<Amount>(count);
}

} // namespace

std::vector<double> WebFeatures(const UrlScoreStats& stats)
{
    std::vector<double> features;
    Append(features, stats.PhishingUrls(), stats.ipUrls, stats.garbageScores.size());
    LexemeFeatures(stats, features);
    // Has to be the last group, because its final feature is then overwritten: two organisations
    // give 0.5, none gives 0.
    statsToFeatures(stats.Page(), features);
    // In place of the number of scripts: how much the page centres on one organisation.
    features.back() = RatioOrZero(1.0, total_orgs(stats.Page()).size());
    return features;
}

std::vector<double> MailFeatures(const UrlScoreStats& stats)
{
    std::vector<double> features;
    for (std::size_t level = 0; level < kPhishingClasses; ++level) {
        const float sum = stats.phishingWeightSums[level];
        Append(features, sum, RatioOrZero(sum, stats.phishingCounts[level]));
    }
    Append(features, stats.ipUrls, stats.garbageScores.size());
    Append(features, stats.staticOrgUrls, stats.orgUrls, stats.otherUrls, stats.logoOrgs.size());
    Append(features, SumOfCounts(stats.orgUrlIds), SumOfCounts(stats.phishingOrgs),
           SumOfCounts(MentionedOrganisations(stats)));
    // Page features precede the lexeme ones here, the reverse of WebFeatures.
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
