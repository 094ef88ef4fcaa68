/*
 * Checks the word database from its encoded bytes to the features computed from matches. Load
 * encodes dictionary text, stores it as a file in memory and reads it into a WordsDB, in which
 * Numbers looks up single words. Match sends text through WordSplit into a WordsCounter and
 * returns its LexemeStats, with sums and counts for words and for phrases in three classes of
 * weight. The splitting tests cut the same text in different ways and expect equal results.
 */
#include "ap/error.h"
#include "ap/lex/load_words_db.h"
#include "ap/lex/word_split.h"
#include "packing/dictionary_encoder.h"
#include "support/captured_log.h"
#include "support/memory_file_system.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>

namespace lex {
namespace {

using namespace std::literals;
using Counts = std::array<std::uint64_t, kWeightClasses>;
using Sums = std::array<std::int32_t, kWeightClasses>;

WordsDB LoadBytes(const std::string& bytes)
{
    // This name belongs to Dictionary::Web. The mail dictionary is read from "lex_db_w", as a
    // later test shows.
    test::MemoryFileSystem files{{"wlex_db_w", bytes}};
    return LoadWordsDB(files, Dictionary::Web);
}

WordsDB Load(std::string_view text)
{
    return LoadBytes(packing::EncodeDictionary(text));
}

// "weight value", or "none".
std::string Numbers(const WordsDB& database, std::u16string_view text)
{
    const Word* word = database.FindWord(text);
    return word ? std::to_string(word->weight) + " " + std::to_string(word->value) : "none";
}

LexemeStats Match(const WordsDB& database, std::u16string_view text, std::size_t pieceSize = 1000)
{
    // The counter refers to the database and the splitter to the counter, so they must be created
    // in this order. A word counts once a separator follows it, which is why most texts below end
    // in a blank.
    WordsCounter counter(database);
    util::WordSplit split(counter);
    for (std::size_t at = 0; at < text.size(); at += pieceSize)
        split.eat(text.substr(at, pieceSize));
    return counter.Stats();
}

std::u16string Repeated(std::u16string_view text, std::size_t times)
{
    std::u16string result;
    while (times-- != 0)
        result += text;
    return result;
}

TEST(DictionaryEncoder, WritesBigEndianUnitsAndEndsTheLastLine)
{
    // Each character takes four bytes, high byte first: the euro sign is 00 00 20 AC. A line end
    // is added if the last line lacks one, but "\n" does not get a second.
    EXPECT_EQ(packing::EncodeDictionary("a\u20AC\U0001F600"), "\0\0\0a\0\0\x20\xAC\0\x01\xF6\0\0\0\0\n"s);
    EXPECT_EQ(packing::EncodeDictionary("\n"), "\0\0\0\n"s);
    // These are a sequence cut short, an overlong form, a surrogate and a lone continuation byte.
    // Lines are counted from 1, and the valid "a" is the first.
    for (const std::string invalid : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\x80 "}) {
        EXPECT_EQ(test::Thrown<std::invalid_argument>([&] { packing::EncodeDictionary("a\n" + invalid); }),
                  "invalid UTF-8 in line 2");
    }
}

TEST(LoadWordsDB, ReadsLinesUpToTheFirstBlankOne)
{
    test::CapturedLog log;
    // A number that is missing or unreadable keeps the one from the line before: novalue takes
    // over -7, and noweight, whose weight is no number, keeps 41 and -7 together. 2147483648 does
    // not fit 32 bits and counts as unreadable. The second entry for twice replaces the first, and
    // U+10431 is cut to U+0431.
    const WordsDB database = Load("first\n"
                                  "twice 1 1\n"
                                  " signs\t+40 -7\r\n"
                                  "novalue 41\n"
                                  "noweight x 9\n"
                                  "toolarge 2147483648 9\n"
                                  "twice -2147483648 2 ignored\n"
                                  "\U00010431 5 0\n"
                                  " \r\n"
                                  "beyond 1 1\n");

    const std::pair<std::u16string_view, std::string> cases[] = {
        {u"first", "0 0"},      {u"signs", "40 -7"},    {u"novalue", "41 -7"},
        {u"noweight", "41 -7"}, {u"toolarge", "41 -7"}, {u"twice", "-2147483648 2"},
        {u"\u0431", "5 0"},     {u"beyond", "none"},    {u"", "none"},
    };
    for (const auto& [word, numbers] : cases)
        EXPECT_EQ(Numbers(database, word), numbers) << testing::PrintToString(word);
    // Eight entries plus the blank line that ends the reading make nine.
    EXPECT_EQ(log.Take(), std::vector{"9 lines loaded during lex load"s});
}

TEST(LoadWordsDB, IgnoresAnUnfinishedLineAndRefusesAnAbsentFile)
{
    std::string bytes = packing::EncodeDictionary("a 1 0\nb 2 0\n");
    // The last line end loses one of its four bytes, so the line of b never ends and is left out.
    bytes.pop_back();
    EXPECT_EQ(Numbers(LoadBytes(bytes), u"a"), "1 0");
    EXPECT_EQ(Numbers(LoadBytes(bytes), u"b"), "none");

    test::MemoryFileSystem files{{"lex_db_w", bytes}};
    EXPECT_EQ(Numbers(LoadWordsDB(files, Dictionary::Mail), u"a"), "1 0");
    EXPECT_EQ(test::Thrown<ap::Error>([&] { LoadWordsDB(files, Dictionary::Web); }), "null readable file");
}

TEST(LoadWordsDB, TakesAPatternAsFarAsItIsWellFormed)
{
    // The number in brackets is the largest distance between two words. Words up to the first
    // fault are kept, and a phrase that is complete before a bad number counts, as in "a(2)b(x)c".
    // 4294967296 exceeds 32 bits. U+0432 has the low byte of the digit 2 and must not pass for it.
    const struct
    {
        std::string pattern;
        std::string words;
        std::uint64_t phrases;
    } cases[] = {
        {"a(2)b", "ab", 1},      {"a(0)b", "ab", 0},         {"(2)b", "b", 0},       {"a(2)", "a", 0},
        {"a(x)b", "a", 0},       {"a(2)b(x)c", "ab", 1},     {"a(2)b(1c", "ab", 0},  {"a(2)b(0c", "ab", 0},
        {"a(2)b(0)c", "abc", 0}, {"a(4294967296)b", "a", 0}, {"a(\u0432)b", "a", 0},
    };
    for (const auto& [pattern, words, phrases] : cases) {
        const WordsDB database = Load(pattern + " 50 7");
        for (const char16_t word : u"abc"sv) {
            const bool expected = words.find(static_cast<char>(word)) != words.npos;
            // Words known just from a phrase get 0 0, not the numbers of the phrase.
            EXPECT_EQ(Numbers(database, {&word, 1}), expected ? "0 0" : "none") << pattern;
        }
        // The weight 50 lies in the middle class, hence index 1.
        EXPECT_EQ(Match(database, u"a b c ").phraseCounts[1], phrases) << pattern;
    }

    const WordsDB database = Load("a 1 2\na(2)b 50 7\nb 3 4");
    // A phrase must not reset a word entered before it, and an entry after it sets the word's own
    // numbers.
    EXPECT_EQ(Numbers(database, u"a") + ", " + Numbers(database, u"b"), "1 2, 3 4");
}

TEST(WordsDB, FindsExactlyTheWordsInserted)
{
    constexpr std::u16string_view kAlphabet = u"\0\1abcdefgh\u0431\u0432\u4E00\u9FA5\uFFFF"sv;
    // The generator has its default seed, so each run draws the same words.
    std::minstd_rand random;
    const auto randomWord = [&] {
        std::u16string word(1 + random() % 5, 0);
        std::ranges::generate(word, [&] { return kAlphabet[random() % kAlphabet.size()]; });
        return word;
    };

    // One word of 300,000 letters stands among the short ones, so neither building nor lookup may
    // rely on words being short.
    std::map<std::u16string, int> weights{{std::u16string(300'000, u'a'), 1}};
    // A word drawn twice is ignored by emplace, so the size grows with distinct words and gives
    // each its own weight.
    while (weights.size() < 3000)
        weights.emplace(randomWord(), static_cast<int>(weights.size()));
    WordsDB database;
    for (const auto& [word, weight] : weights)
        database.Insert(word, weight, 0);
    // Comes after the last insert and before the first lookup.
    database.Finalize();

    for (const auto& [word, weight] : weights)
        ASSERT_EQ(Numbers(database, word), std::to_string(weight) + " 0");
    for (int i = 0; i < 10'000; ++i) {
        const std::u16string word = randomWord();
        ASSERT_EQ(database.FindWord(word) != nullptr, weights.contains(word));
    }
}

TEST(WordsCounter, CountsWordsAndPhrasesHoweverTheTextIsCut)
{
    const WordsDB database = Load("verify 40 0\naccount 70 5\nyour(2)account 50 7\nnow -3 9");
    // Five words end here: the last "verify" has no separator after it and does not count, and
    // verifying is no match for verify. The word now has the weight -3 and adds neither to the
    // sums nor its value 9. The phrase allows a distance of 2 and is met at 1; the run of blanks
    // does not add to it.
    const LexemeStats expected{5, {0, 40, 70}, {0, 1, 1}, {0, 50, 0}, {0, 1, 0}, {5, 7}, 1};
    for (const std::size_t pieceSize : {1, 5, 100}) {
        test::CapturedLog log;
        EXPECT_EQ(
            Match(database, u"Verify                    your Account now, verifying! verify", pieceSize),
            expected);
        EXPECT_EQ(log.Take(), (std::vector{"lexeme weight = 40"s, "lexeme weight = 70"s}));
    }
}

TEST(WordsCounter, SplitsAtAsciiControlsAndPunctuationOnly)
{
    const WordsDB database;
    const auto expectWords = [&](char16_t ch, std::uint32_t words) {
        // Once alone and once within a block, which is scanned by other code.
        for (const std::size_t pieceSize : {1, 100})
            EXPECT_EQ(Match(database, u"a"s + ch + u"bbbbbbbbbbbbbbbbbbbb ", pieceSize).words, words) << +ch;
    };
    // The upper characters separate "a" from the rest and give two words, while the lower ones
    // join them into one. U+0120 and U+8020 end in the byte of a blank and still belong to the
    // word.
    for (const char16_t ch : u"\0\x1F /:@[_`{~"sv)
        expectWords(ch, 2);
    for (const char16_t ch : u"09AZaz\x7F\u00A0\u0120\u8020\uFFFF"sv)
        expectWords(ch, 1);
}

TEST(WordsCounter, SortsWeightsIntoThreeClasses)
{
    const LexemeStats stats =
        Match(Load("a 30 0\nb 31 0\nc 65 0\nd 66 0\na(1)b -4 0\nb(1)c 0 0"), u"a b c d ");
    // The classes end at 30 and 65: a is in the first, b and c give 31 + 65 = 96 in the second,
    // and d is in the third. Phrases of weight -4 and 0 both fall in the first.
    EXPECT_EQ(stats.singleSums, (Sums{30, 96, 66}));
    EXPECT_EQ(stats.singleCounts, (Counts{1, 2, 1}));
    EXPECT_EQ(stats.phraseSums, (Sums{-4, 0, 0}));
    EXPECT_EQ(stats.phraseCounts, (Counts{2, 0, 0}));
}

TEST(WordsCounter, CountsEveryWayToCompleteAPhrase)
{
    // Completing a phrase uses up the ways that waited for its last word: "a b b" gives 1 and "a a
    // a" gives 2, not 3. Earlier words stay open for later middle ones, so a(3)b(3)c finds "a b b
    // c" twice. In "a a b c b c" the first c completes two ways; the second b reaches just the
    // nearer a, which makes 3. Of 50,000 words a, the last 100 are within reach of b.
    const struct
    {
        std::string pattern;
        std::u16string text;
        std::uint64_t phrases;
    } cases[] = {
        {"a(2)b", u"a x b ", 1},
        {"a(2)b", u"a x x b ", 0},
        {"a(2)b", u"b a bb ", 0},
        {"a(2)b", u"a b b ", 1},
        {"a(2)b", u"a a a b ", 2},
        {"a(2)a", u"a ", 0},
        {"a(2)a", u"a a a ", 2},
        {"a(1)a(1)a", u"a a ", 0},
        {"a(3)b(3)c", u"a b b c ", 2},
        {"a(3)b(1)c", u"a a b c b c ", 3},
        // Each choice of three among the words is a way: 2000 * 1999 * 1998 / 6.
        {"a(9999)a(9999)a(9999)b", Repeated(u"a ", 2000) + u"b ", 1'331'334'000},
        {"a(100)b", Repeated(u"a ", 50'000) + u"b ", 100},
        {"a(4294967295)b", Repeated(u"a ", 3 * PhraseWindow::kMaxBatches) + u"b ",
         3 * PhraseWindow::kMaxBatches},
    };
    for (const auto& [pattern, text, phrases] : cases) {
        const LexemeStats stats = Match(Load(pattern + " 1 0"), text);
        EXPECT_EQ(stats.phraseCounts[0], phrases) << pattern;
        // The weight is 1, so the sum equals the count, and the largest count still fits 32 bits.
        EXPECT_EQ(stats.phraseSums[0], static_cast<std::int32_t>(phrases)) << pattern;
    }
}

TEST(LexemeStats, SumsSaturate)
{
    using Limits = std::numeric_limits<std::int32_t>;
    const WordsDB database = Load("a 2000000000 0\na(999)a(999)a(999)a(999)a(999)a(999)a(999)a(999)b -5 0");
    LexemeStats stats = Match(database, Repeated(u"a ", 2000) + u"b ");
    // The first round checks the sums that matching has saturated, 2000 times 2,000,000,000 being
    // far beyond 32 bits. The second checks them after a merge, which must hold them at the limit
    // and not wrap. Merge gets a copy, so its source does not change while it writes.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(stats.singleSums[2], Limits::max());
        EXPECT_EQ(stats.phraseSums[0], Limits::min());
        Merge(stats, LexemeStats(stats));
    }
}

TEST(LexemeStats, MergesAndFlattensToFifteenFeatures)
{
    LexemeStats stats{4, {10, 0, 70}, {1, 0, 1}, {-3, 50, 0}, {1, 1, 0}, {5, 7}, 1};
    Merge(stats, {11, {20, 0, 80}, {1, 0, 1}, {0, 40, 0}, {0, 2, 0}, {7, -1}, 1});

    std::vector<double> features{99};
    LexemeFeatures(stats, features);
    // Each class gives its sum and its average: 30 and 15 over two hits, 90 and 30 over three. The
    // 3 is the number of distinct values among 5, 7, 7 and -1.
    EXPECT_EQ(features,
              (std::vector<double>{99, 30, 15, 0, 0, 150, 75, -3, -3, 90, 30, 0, 0, 3, 4. / 16, 2. / 8}));

    features.clear();
    LexemeFeatures({}, features);
    // Classes without hits must give 0; a division by a zero count would yield NaN, which equals
    // nothing.
    EXPECT_EQ(features, std::vector<double>(15));
}

} // namespace
} // namespace lex
