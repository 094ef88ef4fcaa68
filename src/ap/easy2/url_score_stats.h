#pragma once

#include "ap/html/page_stats.h"
#include "ap/lex/lexeme_stats.h"

namespace ap {

struct UrlAnalysisResult;

namespace easy2 {

constexpr std::size_t kPhishingClasses = 3;

// All that a checker has learned about a page or a mail.
struct UrlScoreStats : lex::LexemeStats
{
    // The summed scores of the logos found in images, by organisation.
    std::map<std::int32_t, double> logoOrgs;

    // By the class of the URL's phishing weight: up to 0.8, up to 1.2, above.
    std::array<float, kPhishingClasses> phishingWeightSums{};
    std::array<std::uint64_t, kPhishingClasses> phishingCounts{};

    std::uint32_t orgUrls = 0;
    std::uint32_t totalUrls = 0;
    // Addresses of private networks are left out.
    std::uint32_t ipUrls = 0;
    std::uint32_t staticOrgUrls = 0;
    // Neither phishing nor an organisation's.
    std::uint32_t otherUrls = 0;

    // Whom the phishing URLs imitate, and who owns the organisation URLs.
    OrgCounts phishingOrgs;
    OrgCounts orgUrlIds;

    // Only those that are not 0.
    std::vector<float> garbageScores;

    // Not owned; null stands for an empty page.
    const PageStats* pageStats = nullptr;

    void add(const UrlAnalysisResult& url);

    const PageStats& Page() const noexcept;
    std::uint64_t PhishingUrls() const noexcept;
};

// How often each organisation came up: in URLs, in the text and in the page.
OrgCounts MentionedOrganisations(const UrlScoreStats& stats);

// The organisation that a phishing verdict names, or 0.
std::uint64_t DominantOrganisation(const UrlScoreStats& stats);

} // namespace easy2
} // namespace ap
