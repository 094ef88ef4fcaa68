/*
 * Combines page statistics and lays them out as numbers. The two tables of member pointers drive
 * merging, totals and features alike, so a new field takes part in these once it is listed here,
 * and a changed order moves the features that follow it.
 */
#include "ap/html/page_stats.h"

#include <algorithm>

namespace ap {
namespace {

// Both lists are in the order of the feature vector.
constexpr OrgCounts PageStats::*kMaps[] = {
    &PageStats::a_href_orgs, &PageStats::a_text_mismatch, &PageStats::img_orgs,
    &PageStats::forms_orgs,  &PageStats::refs_orgs,       &PageStats::frames_orgs,
};

constexpr std::uint32_t PageStats::*kCounters[] = {
    &PageStats::a_href_self,    &PageStats::a_href_phish,   &PageStats::a_href_garbage,
    &PageStats::a_href_ips,     &PageStats::img_src_ips,    &PageStats::forms_remote,
    &PageStats::input_visible,  &PageStats::input_password, &PageStats::orgs_in_title,
    &PageStats::scripts_blocks,
};

void AppendSumAndSize(const OrgCounts& counts, std::vector<double>& features)
{
    features.push_back(SumOfCounts(counts));
    features.push_back(static_cast<double>(counts.size()));
}

} // namespace

std::uint32_t SumOfCounts(const OrgCounts& counts)
{
    std::uint32_t sum = 0;
    for (const auto& [id, count] : counts)
        sum += count;
    return sum;
}

std::uint64_t DominantOrg(const OrgCounts& counts)
{
    // The map is sorted by id and max_element returns the first of equal maxima, hence the
    // smallest id on a tie.
    return counts.empty() ? 0 : std::ranges::max_element(counts, {}, &OrgCounts::value_type::second)->first;
}

OrgCounts total_orgs(const PageStats& stats)
{
    OrgCounts total;
    for (const auto map : kMaps) {
        // An organisation met in several maps is summed: two anchors and one image for the same id
        // give 3.
        if (map != &PageStats::a_text_mismatch)
            Merge(total, stats.*map);
    }
    return total;
}

void Merge(OrgCounts& into, const OrgCounts& from)
{
    for (const auto& [id, count] : from)
        into[id] += count;
}

void Merge(PageStats& into, const PageStats& from)
{
    for (const auto map : kMaps)
        Merge(into.*map, from.*map);
    for (const auto counter : kCounters)
        into.*counter += from.*counter;
}

// Six maps give two values apiece, at 0 to 11, the totals follow at 12 and 13, and the ten
// counters fill 14 to 23.
void statsToFeatures(const PageStats& stats, std::vector<double>& features)
{
    for (const auto map : kMaps)
        AppendSumAndSize(stats.*map, features);
    AppendSumAndSize(total_orgs(stats), features);
    for (const auto counter : kCounters)
        features.push_back(stats.*counter);
}

} // namespace ap
