/*
 * Copies the starter database's sources, appends generated patterns and dictionary entries to them
 * and packs the result. Names supplies the new words and makes sure that none occurs twice or is
 * already a word of the corpus, so each planted entry stands for itself.
 */
#include "bench/grown_database.h"

#include "bench/generator.h"
#include "packing/source_folder.h"
#include "uxa/rtl/checked_result.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <unordered_set>

namespace bench {
namespace {

// The first ids of the starter database. Links to some of the later ones are not counted.
constexpr std::size_t kBanks = 19;
// Entries 0, 10, 20 and so on are phrases, the others single words.
constexpr std::size_t kEntriesPerPhrase = 10;

// Hands out names that all differ.
class Names
{
public:
    explicit Names(const Corpus& corpus)
    {
        constexpr std::size_t kShortestStem = 3;
        constexpr std::size_t kLongestStem = 8;
        const auto isLetter = [](char ch) { return ch >= 'a' && ch <= 'z'; };
        // The set removes duplicates and sorts, so the stems do not depend on the order of the
        // words.
        std::set<std::string> stems;
        for (const std::string& word : corpus.words) {
            if (word.size() >= kShortestStem && std::ranges::all_of(word, isLetter))
                stems.insert(word.substr(0, kLongestStem));
        }
        uxa::Require(stems.size() >= 10, "the pages hold too few words in Latin letters");
        m_stems.assign(stems.begin(), stems.end());
        // Keeps a new name from being equal to a word that the corpus holds anyway.
        m_taken.insert(corpus.words.begin(), corpus.words.end());
    }

    // Draws again until a name is new. Ten stems with two syllables allow over a million
    // combinations, while the largest database needs 210,000 names.
    std::string Next()
    {
        for (;;) {
            std::string name = m_generator.OneOf(m_stems);
            name += m_generator.Syllables(2);
            if (m_taken.insert(name).second)
                return name;
        }
    }

private:
    Generator m_generator;
    std::vector<std::string> m_stems;
    std::unordered_set<std::string> m_taken;
};

} // namespace

GrownDatabase::GrownDatabase(const Corpus& corpus, std::size_t count)
{
    const std::filesystem::path& folder = m_folder.Path();
    std::filesystem::copy(BAITWATCH_STARTER_SOURCES, folder);
    std::ofstream patterns(folder / "pats_v5", std::ios::app);
    std::ofstream dictionary(folder / "wlex_db_w", std::ios::app);

    Names names(corpus);
    for (std::size_t index = 0; index < count; ++index) {
        // Runs from 1 to 19 and starts over. It is written in hexadecimal, so 16 becomes "10".
        const std::size_t organisation = 1 + index % kBanks;
        m_patterns.push_back(names.Next());
        patterns << m_patterns.back() << ':' << std::hex << organisation << ":com,co.uk:08000000\n";

        std::string& entry = m_entries.emplace_back(names.Next());
        dictionary << entry;
        if (index % kEntriesPerPhrase == 0) {
            const std::string second = names.Next();
            // The page shows "the" between the two names, where the dictionary's line has "(3)".
            entry += " the " + second;
            dictionary << "(3)" << second;
        }
        dictionary << ' ' << kEntryWeight << " 0\n";
    }
    // The packer reads the files while both streams are still open, so their buffers have to be
    // written out first.
    uxa::Require(patterns.flush() && dictionary.flush(), "cannot write a grown database");
    packing::PackFolder(folder, Path());
}

} // namespace bench
