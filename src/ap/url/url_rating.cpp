#include "ap/url/url_rating.h"

#include "ap/ascii.h"
#include "ap/cfg/current_settings.h"

#include <algorithm>

namespace ap::url {
namespace {

constexpr float kOwnAddressRating = 1;
constexpr double kOrganisationFrom = 0.9;
constexpr double kPhishingUpTo = -0.89;
constexpr double kLikelyPhishingUpTo = -0.74;
constexpr float kGarbageAbove = 4.5F;

// For a name that is the tail of a longer word, under a suffix that its owner does not use.
constexpr float kChanceMatchPenalty = 0.1F;

// A separator, a suffix of one byte and the key's closing slash.
constexpr std::size_t kShortestTailWithSuffix = 3;

// One occurrence of a pattern, and what stands on either side of it.
struct Occurrence
{
    // Either end of the key counts as a dot.
    Occurrence(const UrlKeys& keys, const PatternRecord& pattern, std::size_t endPosition)
        : record(pattern),
          begin(endPosition - pattern.text.size()),
          end(endPosition),
          before(begin > 0 ? keys.key1[begin - 1] : '.'),
          after(end < keys.key1.size() ? keys.key1[end] : '.'),
          exact(!record.Has(PatternRecord::kPunctuated) || keys.key1.substr(begin).starts_with(record.text))
    {}

    bool LeftExact() const { return before == '.' || before == '/'; }
    bool LeftBound() const { return LeftExact() || before == '@'; }
    bool SeparatorBefore() const { return !IsAsciiAlnum(before); }
    bool DotAfter() const { return after == '.'; }
    bool SeparatorAfter() const { return !IsAsciiAlnum(after); }
    bool IsWholeLabel() const { return (LeftBound() || before == '-') && exact && SeparatorAfter(); }

    const PatternRecord& record;
    std::size_t begin;
    std::size_t end;
    char before;
    char after;
    bool exact; // the URL has the pattern's own punctuation
};

// The public suffix that follows an occurrence.
struct Suffix
{
    std::uint32_t id = 0; // 0: there is none
    std::size_t length = 0;
    std::size_t end = 0;
    bool exact = false; // after a dot, with its own punctuation, and not glued
    bool loose = false; // some suffix follows when any separator, or none, may stand for a dot
    bool glued = false; // a letter or digit follows it
    const PatternRecord::Domain* domain = nullptr; // when the pattern's owner uses it
};

Suffix FindSuffix(const Occurrence& occurrence, const UrlKeys& keys, const CompactTrie& suffixes)
{
    if (keys.key1.size() - occurrence.end < kShortestTailWithSuffix)
        return {};

    const std::size_t begin = occurrence.end + (occurrence.SeparatorAfter() ? 1 : 0);
    const CompactTrie::Entry loose = suffixes.LongestEntry(keys.key2.substr(begin));
    const CompactTrie::Entry exact =
        occurrence.DotAfter() ? suffixes.LongestBoundedEntry(keys.key1.substr(begin)) : CompactTrie::Entry{};
    const CompactTrie::Entry found = exact ? exact : loose;
    if (!found)
        return {};

    const std::size_t end = begin + found.length;
    const auto& domains = occurrence.record.tlds;
    const auto domain = std::find_if(domains.begin(), domains.end(), [&](const auto& candidate) {
        return candidate.suffixId == found.value;
    });
    return {.id = found.value,
            .length = found.length,
            .end = end,
            .exact = static_cast<bool>(exact),
            .loose = static_cast<bool>(loose),
            .glued = end < keys.key2.size() && keys.key2[end] != '.',
            .domain = domain != domains.end() ? &*domain : nullptr};
}

bool SuffixAdmits(const Occurrence& occurrence, const Suffix& suffix)
{
    if (occurrence.record.Has(PatternRecord::kForceExact) && (!suffix.loose || suffix.glued))
        return false;
    if (occurrence.record.Has(PatternRecord::kRelaxed))
        return true;
    if ((suffix.id & kStrictSuffix) != 0 && (suffix.glued || !occurrence.SeparatorAfter()))
        return false;
    return suffix.loose;
}

// Whether the host is the pattern under one of its owner's suffixes, or a subdomain of that.
bool IsOwnersDomain(const Occurrence& occurrence, const Suffix& suffix, const UrlKeys& keys)
{
    const bool startsLabel =
        occurrence.begin == keys.hostStart || (occurrence.begin > keys.hostStart && occurrence.LeftExact());
    return startsLabel && occurrence.exact && suffix.exact && suffix.end == keys.hostEnd && suffix.domain;
}

// The databases are tuned to these sums, so their order is fixed and every step rounds to a float.
float Rate(const Occurrence& occurrence, const Suffix& suffix, const Settings::UrlDetector& settings)
{
    const bool relaxed = occurrence.record.Has(PatternRecord::kRelaxed);
    const std::size_t length = occurrence.record.text.size();
    const auto baseLength = static_cast<std::uint32_t>(settings.baseMatchLengthFactorThreshold);

    float rate = 1;
    if (length > baseLength)
        rate += static_cast<float>(length - baseLength) * settings.matchLengthFactorScale;
    if (suffix.domain && occurrence.SeparatorAfter())
        rate += static_cast<float>(suffix.length + 1) * settings.matchLengthFactorScale;

    if (!occurrence.exact)
        rate -= settings.noExactBasePenalty;
    if (!occurrence.DotAfter() && (suffix.id != 0 || occurrence.after != '/'))
        rate -=
            occurrence.SeparatorAfter() ? settings.noExactRightBoundPenalty : settings.noRightBoundPenalty;
    if (!occurrence.LeftBound())
        rate -= occurrence.SeparatorBefore() ? settings.noExactLeftBoundPenalty : settings.noLeftBoundPenalty;
    if (!occurrence.SeparatorBefore() && !suffix.domain && !relaxed)
        rate -= kChanceMatchPenalty;
    if (suffix.glued && !relaxed)
        rate -= settings.noSuffixRightBoundPenalty;
    if (!suffix.exact)
        rate -= suffix.loose ? settings.noExactSuffixPenalty : settings.noSuffixPenalty;
    return rate;
}

} // namespace

UrlClass classifyUrlMatch(const UrlRating& rating)
{
    if (rating.rating >= kOrganisationFrom)
        return UrlClass::Organisation;
    if (rating.rating <= kPhishingUpTo)
        return UrlClass::Phishing;
    if (rating.rating <= kLikelyPhishingUpTo)
        return UrlClass::LikelyPhishing;
    return rating.score > kGarbageAbove ? UrlClass::Garbage : UrlClass::Unknown;
}

bool OccurrenceRater::Add(const PatternRecord& record, std::size_t end)
{
    if (record.Has(PatternRecord::kDisabled))
        return true;
    const Occurrence occurrence(m_keys, record, end);
    if (record.Has(PatternRecord::kForceExact) && !occurrence.IsWholeLabel())
        return true;
    const Suffix suffix = FindSuffix(occurrence, m_keys, m_suffixes);
    if (!SuffixAdmits(occurrence, suffix))
        return true;

    if (IsOwnersDomain(occurrence, suffix, m_keys)) {
        if (record.Has(PatternRecord::kBareDomain) && occurrence.begin != m_keys.hostStart)
            return true;
        m_rating.ownerOrgId = suffix.domain->orgId;
        m_rating.rating = kOwnAddressRating;
        return false;
    }
    if (record.Has(PatternRecord::kOwnerOnly))
        return true;

    if (!m_settings)
        m_settings = CurrentSettings(&Settings::urlDetector);
    m_rating.rating -= Rate(occurrence, suffix, *m_settings);
    m_rating.namedOrgs.insert(suffix.domain ? suffix.domain->orgId : record.orgId);

    // However low the rating, the rest of the host may still prove to be an organisation's own.
    const bool settled = m_rating.rating < m_settings->stopScanningRatingThreshold && end > m_keys.hostEnd;
    return !settled;
}

} // namespace ap::url
