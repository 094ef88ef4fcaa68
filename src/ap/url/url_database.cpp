#include "ap/url/url_database.h"

#include "ap/cfg/settings.h"
#include "ap/db/database_stream.h"
#include "ap/db/file_system.h"
#include "ap/log.h"
#include "ap/url/database_lines.h"
#include "ap/url/exception.h"
#include "ap/url/url_keys.h"

#include <boost/format.hpp>

#include <algorithm>

namespace ap {
namespace url {
namespace {

constexpr char kTldFile[] = "tlds_v5";
constexpr char kPatternFile[] = "pats_v5";

// Below its flags, a pattern's extra value holds the length of the text's tail beyond the organisation's
// name.
constexpr std::uint32_t kTailLengthMask = 0x00FFFFFF;

template <class Line, class Visitor>
void ForEachLine(FileSystemI& files, const std::string& name, const Visitor& visit)
{
    DatabaseStream stream = OpenDatabaseStream(files.open(name));
    std::string text;
    for (std::size_t number = 1; std::getline(stream, text); ++number) {
        if (text.empty())
            continue;
        Line line;
        if (const std::optional<std::size_t> column = intl::ParseLine(text, line)) {
            boost::format message("Error parsing " + name + " on line %1% at %2% '%3%'",
                                  std::locale::classic());
            throw Exception(str(message % number % *column % text.substr(*column)));
        }
        visit(line);
    }
}

std::string SuffixKey(std::string_view name, bool reverse)
{
    return reverse ? std::string(name.rbegin(), name.rend()) : std::string(name);
}

CompactTrie LoadSuffixes(FileSystemI& files, bool reverse)
{
    TrieBuilder builder;
    std::uint32_t ordinal = 0;
    ForEachLine<intl::TldLine>(files, kTldFile, [&](const intl::TldLine& line) {
        builder.Insert(SuffixKey(line.name, reverse), (++ordinal << 1) | (line.flags & kStrictSuffix));
    });
    return builder.Build();
}

std::uint32_t FlagsOf(const intl::PatternLine& line, const Settings::UrlLoader& settings)
{
    std::uint32_t flags = line.extra & ~kTailLengthMask;
    if (line.text.find_first_of(".-") != std::string_view::npos)
        flags |= PatternRecord::kPunctuated;

    // A short name turns up by chance in too many hosts.
    const std::int64_t baseLength = std::ssize(line.text) - std::int64_t{line.extra & kTailLengthMask};
    if (baseLength < settings.forceExactMatchingThreshold)
        flags |= PatternRecord::kForceExact;
    return flags;
}

std::vector<PatternRecord::Domain> KnownDomains(const intl::PatternLine& line, const CompactTrie& suffixes,
                                                bool reverse)
{
    std::vector<PatternRecord::Domain> domains;
    domains.reserve(line.tlds.size());
    for (const intl::MetaTLDRec& reference : line.tlds) {
        if (const std::uint32_t suffixId = suffixes.Find(SuffixKey(reference.name, reverse)))
            domains.push_back({suffixId, reference.orgId});
        else
            LogStream(kLogWarning).WriteLine("URL DB: Unknown TLD ", reference.name);
    }
    return domains;
}

CompactTrie IndexPatterns(const std::deque<PatternRecord>& records)
{
    TrieBuilder builder;
    std::uint32_t position = 0;
    for (const PatternRecord& record : records) {
        std::string key = record.text;
        std::replace(key.begin(), key.end(), '-', '.');
        builder.Insert(key, ++position);
    }
    return builder.Build();
}

} // namespace
} // namespace url

UrlAnalyzer::DB::DB(FileSystemI& files, const Settings& settings, Mode mode)
{
    if (mode != Mode::NoLoad)
        LoadUrlDatabase(files, settings, mode == Mode::Reverse);
}

void UrlAnalyzer::DB::LoadUrlDatabase(FileSystemI& files, const Settings& settings, bool reverse)
{
    using namespace url;

    m_tldImage = LoadSuffixes(files, reverse);
    ForEachLine<intl::PatternLine>(files, kPatternFile, [&](const intl::PatternLine& line) {
        if (!line.IsComment())
            m_records.push_back({std::string(line.text), KnownDomains(line, m_tldImage, reverse), line.orgId,
                                 FlagsOf(line, settings.urlLoader)});
    });

    if (reverse)
        std::sort(m_records.begin(), m_records.end(),
                  [](const auto& a, const auto& b) { return a.text < b.text; });
    else
        m_patternImage.emplace(IndexPatterns(m_records));
}

url::UrlRating UrlAnalyzer::DB::analyze(const url::ParsedUrl& parsed) const
{
    if (!m_patternImage)
        throw url::Exception("Database loaded in the mode that doesn't allow general analyze()!");

    url::KeyStorage storage;
    const url::UrlKeys keys = url::NormalizeUrlForDb(storage, parsed);

    url::UrlRating rating;
    url::OccurrenceRater rater(keys, m_tldImage, rating);
    m_patternImage->ScanOccurrences(keys.key2, [&](std::uint32_t position, std::size_t last) {
        return rater.Add(m_records[position - 1], last + 1);
    });
    rating.score = url::GarbageScore(keys);
    rating.staticResource = url::HasStaticFileExtension(keys);
    return rating;
}

} // namespace ap
