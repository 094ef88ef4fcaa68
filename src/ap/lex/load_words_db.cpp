/*
 * Builds a words database from a dictionary file. Plain words are inserted while the lines are
 * read, and patterns are set aside. Each pattern is then made into a phrase whose parts are
 * inserted as words too. Finalize must come after the last insertion and before the first
 * AddPhrase, which looks the parts up in the finished trie.
 */
#include "ap/lex/load_words_db.h"

#include "ap/ascii.h"
#include "ap/db/safe_buffered_reader.h"
#include "ap/lex/decimal.h"
#include "ap/lex/phrase_maker.h"
#include "ap/log.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lex {
namespace {

constexpr std::uint32_t kReadBufferSize = 4096;

struct Entry
{
    std::u16string word;
    std::int32_t weight = 0;
    std::int32_t value = 0;
};

char32_t SwapUtf32Be(const std::array<std::uint8_t, 4>& unit)
{
    // The first byte ends up highest: 00 00 04 10 gives 0x0410.
    char32_t code = 0;
    for (const std::uint8_t byte : unit)
        code = code << 8 | byte;
    return code;
}

// False at the end of the file: a last line without its line feed does not count.
bool ReadLine(ap::SafeBufferedReader& reader, std::u16string& line)
{
    line.clear();
    std::array<std::uint8_t, 4> unit{};
    // Anything but four whole bytes ends the file, including a unit that is cut short.
    while (reader.read(unit.data(), unit.size()) == std::ssize(unit)) {
        const char32_t code = SwapUtf32Be(unit);
        if (code == U'\n')
            return true;
        line.push_back(static_cast<char16_t>(code));
    }
    return false;
}

void SkipSpace(std::u16string_view& text)
{
    text = {std::ranges::find_if_not(text, ap::IsAsciiSpace<char16_t>), text.end()};
}

// The word is a view into the caller's text, and it is empty when only white space is left.
std::u16string_view TakeWord(std::u16string_view& text)
{
    SkipSpace(text);
    const std::u16string_view word(text.begin(), std::ranges::find_if(text, ap::IsAsciiSpace<char16_t>));
    text.remove_prefix(word.size());
    return word;
}

// Leaves the number as it is when the text has none that fits.
bool TakeNumber(std::u16string_view& text, std::int32_t& number)
{
    SkipSpace(text);
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);

    // 64 bits hold any 32-bit magnitude with either sign, so -2147483648 is accepted while
    // 2147483648 is refused below.
    const std::optional<std::int64_t> magnitude = TakeDecimal(text);
    if (!magnitude)
        return false;
    const std::int64_t read = negative ? -*magnitude : *magnitude;
    if (!std::in_range<std::int32_t>(read))
        return false;
    number = static_cast<std::int32_t>(read);
    return true;
}

// Inserts the plain words and returns the patterns.
std::vector<Entry> ReadWords(ap::SafeBufferedReader& reader, WordsDB& database)
{
    std::vector<Entry> patterns;
    std::size_t lineCount = 0;
    // These live outside the loop to carry over: after "a 40 7", the line "b 50" gets 50 and 7.
    std::int32_t weight = 0;
    std::int32_t value = 0;
    for (std::u16string line; ReadLine(reader, line);) {
        ++lineCount;
        std::u16string_view fields = line;
        const std::u16string_view word = TakeWord(fields);
        if (word.empty())
            break;
        // The value is looked for only behind a weight that was read; otherwise both stay as they
        // were.
        if (TakeNumber(fields, weight))
            TakeNumber(fields, value);

        if (PhraseMaker::IsPattern(word))
            patterns.push_back({std::u16string(word), weight, value});
        else
            database.Insert(word, weight, value);
    }
    // The count includes the blank line that ended the reading, if there was one.
    ap::LogStream().WriteLine(lineCount, " lines loaded during lex load");
    return patterns;
}

} // namespace

WordsDB LoadWordsDB(ap::FileSystemI& fileSystem, Dictionary dictionary)
{
    ap::SafeBufferedReader reader(fileSystem.open(std::string(DictionaryFileName(dictionary))),
                                  kReadBufferSize);
    WordsDB database;
    const std::vector<Entry> patterns = ReadWords(reader, database);

    // The phrases refer into the strings of `patterns`, which must therefore neither move nor
    // change until the last AddPhrase.
    std::vector<PhraseEntry> phrases;
    for (const Entry& pattern : patterns) {
        const PhraseEntry& phrase =
            phrases.emplace_back(PhraseMaker::Make(pattern.word, pattern.weight, pattern.value));
        // AddPhrase drops a phrase if one of its parts is not in the trie. Where a part is also a
        // plain word, the plain entry wins and keeps its weight.
        database.InsertPart(phrase.first);
        for (const PhraseEntry::Step& step : phrase.steps)
            database.InsertPart(step.word);
    }

    database.Finalize();
    for (const PhraseEntry& phrase : phrases)
        database.AddPhrase(phrase);
    return database;
}

} // namespace lex
