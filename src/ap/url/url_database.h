#pragma once

#include "ap/url/compact_trie.h"
#include "ap/url/pattern_automaton.h"
#include "ap/url/pattern_record.h"
#include "ap/url/split_url.h"
#include "ap/url/url_analyzer.h"
#include "ap/url/url_rating.h"

#include <deque>
#include <optional>

namespace ap {

// The public suffixes and the organisations' patterns.
//
// Immutable: any number of threads may read it.
class UrlAnalyzer::DB
{
public:
    // Only a database loaded in the general mode can analyse.
    enum class Mode
    {
        General,
        Reverse, // suffixes read from their end, records sorted by text
        NoLoad,
    };

    // A malformed line throws url::Exception.
    DB(FileSystemI& files, const Settings& settings, Mode mode);

    url::UrlRating analyze(const url::ParsedUrl& parsed) const;

    const std::deque<url::PatternRecord>& Records() const noexcept { return m_records; }

private:
    void LoadUrlDatabase(FileSystemI& files, const Settings& settings, bool reverse);

    std::deque<url::PatternRecord> m_records;
    url::CompactTrie m_tldImage;                         // values are suffix ids
    std::optional<url::PatternAutomaton> m_patternImage; // values are positions in m_records, from 1
};

} // namespace ap
