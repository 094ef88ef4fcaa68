#pragma once

#include "ap/cfg/settings.h"
#include "ap/url/compact_trie.h"
#include "ap/url/pattern_record.h"
#include "ap/url/url_keys.h"

#include <cstdint>
#include <optional>
#include <set>

namespace ap::url {

struct UrlRating
{
    std::set<std::uint32_t> namedOrgs; // those of the rated occurrences
    float rating = 0; // 1 for an organisation's own address, else less the more it imitates one
    float score = 0;
    bool staticResource = false;
    std::uint32_t ownerOrgId = 0;
};

enum class UrlClass
{
    Unknown,
    Organisation,
    Phishing,
    LikelyPhishing,
    Garbage,
};

UrlClass classifyUrlMatch(const UrlRating& rating);

// Sums the pattern occurrences of one URL into its rating. It only refers to what it is constructed with.
class OccurrenceRater
{
public:
    OccurrenceRater(const UrlKeys& keys, const CompactTrie& suffixes, UrlRating& rating) noexcept
        : m_keys(keys), m_suffixes(suffixes), m_rating(rating)
    {}

    // Takes the occurrence of the record's text just before the key position `end`. False when the rating is
    // settled and the scan should stop.
    bool Add(const PatternRecord& record, std::size_t end);

private:
    const UrlKeys& m_keys;
    const CompactTrie& m_suffixes;
    UrlRating& m_rating;
    std::optional<Settings::UrlDetector> m_settings; // read when first needed, which most URLs never do
};

} // namespace ap::url
