#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace ap {

// How often each organisation was met, by id.
using OrgCounts = std::map<std::uint64_t, std::uint32_t>;

// The signs that a page copies an organisation's look but leads elsewhere.
struct PageStats
{
    OrgCounts a_href_orgs;
    // Anchors whose text is the organisation's host name while the link is no organisation's.
    OrgCounts a_text_mismatch;
    OrgCounts img_orgs;
    OrgCounts forms_orgs;
    // Scripts and style sheets.
    OrgCounts refs_orgs;
    OrgCounts frames_orgs;

    std::uint32_t a_href_self = 0;
    std::uint32_t a_href_phish = 0;
    std::uint32_t a_href_garbage = 0;
    std::uint32_t a_href_ips = 0;
    std::uint32_t img_src_ips = 0;
    std::uint32_t forms_remote = 0;
    std::uint32_t input_visible = 0;
    std::uint32_t input_password = 0;
    std::uint32_t orgs_in_title = 0;
    std::uint32_t scripts_blocks = 0;

    bool operator==(const PageStats&) const = default;
};

std::uint32_t SumOfCounts(const OrgCounts& counts);

// The most frequent organisation, on a tie the one with the smallest id; 0 when there is none.
std::uint64_t DominantOrg(const OrgCounts& counts);

// Everything that the page points to; mismatched anchor texts point nowhere.
OrgCounts total_orgs(const PageStats& stats);

void Merge(OrgCounts& into, const OrgCounts& from);
void Merge(PageStats& into, const PageStats& from);

// Appends the 24 values that the neural networks take from a page.
void statsToFeatures(const PageStats& stats, std::vector<double>& features);

} // namespace ap
