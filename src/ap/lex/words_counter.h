#pragma once

#include "ap/ascii.h"
#include "ap/lex/lexeme_stats.h"
#include "ap/lex/phrase_window.h"
#include "ap/lex/words_db.h"
#include "ap/log.h"

#include <cstdint>
#include <unordered_map>

namespace lex {

// Walks the words of one text through a dictionary and counts the words and phrases that match. A word counts
// only once it has ended.
class WordsCounter
{
public:
    // The dictionary must outlive the counter.
    explicit WordsCounter(const WordsDB& database) : m_database(database) {}

    // Adds to the current word, with "A" to "Z" in lower case.
    void eat(std::u16string_view chars) noexcept
    {
        WordsDB::Node node = m_node;
        for (auto ch = chars.begin(); ch != chars.end() && node != WordsDB::kNowhere; ++ch)
            node = m_database.Child(node, ap::ToAsciiLower(*ch));
        m_node = node;
    }

    // Does nothing when no word is under way.
    void endWord()
    {
        if (m_node == WordsDB::kRoot)
            return;
        const Word* word = m_database.WordAt(m_node);
        m_node = WordsDB::kRoot;
        ++m_stats.words;
        ++m_position;
        if (word)
            CountMatch(*word);
    }

    const LexemeStats& Stats() const noexcept { return m_stats; }

private:
    void CountMatch(const Word& word);
    void AdvancePhrase(const PhrasePart& part);

    const WordsDB& m_database;
    WordsDB::Node m_node = WordsDB::kRoot;
    // Unlike the word count of the statistics, this never wraps.
    std::uint64_t m_position = 0;
    LexemeStats m_stats;
    // By the id of the awaited part.
    std::unordered_map<std::uint32_t, PhraseWindow> m_pending;
    ap::LogStream m_log;
};

} // namespace lex
