#include "ap/url/compact_trie.h"
#include "ap/url/pattern_automaton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace ap::url {
namespace {

using Occurrences = std::vector<std::pair<std::uint32_t, std::size_t>>;

// Each key's value is its position, from 1.
CompactTrie TrieOf(const std::vector<std::string>& keys)
{
    TrieBuilder builder;
    std::uint32_t value = 0;
    for (const std::string& key : keys)
        builder.Insert(key, ++value);
    return builder.Build();
}

Occurrences Scan(const PatternAutomaton& automaton, std::string_view text)
{
    Occurrences found;
    automaton.ScanOccurrences(text, [&](std::uint32_t value, std::size_t last) {
        found.emplace_back(value, last);
        return true;
    });
    return found;
}

Occurrences ScanByTrying(const std::vector<std::string>& keys, const std::string& text)
{
    Occurrences found;
    for (std::size_t last = 0; last < text.size(); ++last) {
        for (std::size_t first = 0; first <= last; ++first) {
            const auto key = std::find(keys.begin(), keys.end(), text.substr(first, last - first + 1));
            if (key != keys.end())
                found.emplace_back(key - keys.begin() + 1, last);
        }
    }
    return found;
}

TEST(CompactTrie, FindsTheLongestEntryAtTheStartOfAText)
{
    const CompactTrie trie = TrieOf({"co.uk", "co", "", "com", "co"});

    EXPECT_EQ(trie.Find("co"), 2U);
    for (const char* absent : {"", "co.", "coms"})
        EXPECT_EQ(trie.Find(absent), 0U) << absent;

    EXPECT_EQ(trie.LongestEntry("co.ukx").length, 5U);
    EXPECT_EQ(trie.LongestEntry("co.u").length, 2U);
    EXPECT_FALSE(trie.LongestEntry("xco"));

    EXPECT_EQ(trie.LongestBoundedEntry("co.ukx").value, 2U);
    EXPECT_EQ(trie.LongestBoundedEntry("co.uk").value, 1U);
    EXPECT_FALSE(trie.LongestBoundedEntry("com1"));
}

TEST(PatternAutomaton, FindsWhatTryingEveryPlaceFindsWhateverItsTableCovers)
{
    std::mt19937 random(1);
    const auto word = [&](std::string_view letters, std::size_t length) {
        std::string text;
        std::generate_n(std::back_inserter(text), length, [&] { return letters[random() % letters.size()]; });
        return text;
    };
    for (std::size_t keyCount = 0; keyCount < 40; ++keyCount) {
        std::vector<std::string> keys;
        std::generate_n(std::back_inserter(keys), keyCount, [&] { return word("ab\xFF", random() % 7); });
        const std::string text = word("aabb\xFF\xFF.", 60);

        const Occurrences expected = ScanByTrying(keys, text);
        for (const std::size_t tableBytes : {0, 150, 100000})
            EXPECT_EQ(Scan(PatternAutomaton(TrieOf(keys), tableBytes), text), expected) << keyCount;
    }
}

// Recursion would overflow the stack here, and a walk down the whole failure chain at each byte would not
// end.
TEST(PatternAutomaton, CopesWithAVeryLongEntry)
{
    const std::string text(500000, 'a');
    const Occurrences found = Scan(PatternAutomaton(TrieOf({"a", text})), text);

    ASSERT_EQ(found.size(), text.size() + 1);
    EXPECT_EQ(found[text.size() - 1].first, 2U);
}

} // namespace
} // namespace ap::url
