/*
 * Joins a word splitter to a dictionary counter: text enters through m_split, and the matches are
 * read from m_counter.
 */
#pragma once

#include "ap/html/text_handler.h"
#include "ap/lex/word_split.h"
#include "ap/lex/words_counter.h"

namespace ap {

// Matches visible text against a dictionary, which must outlive the handler.
class StripTextHandler final : public TextHandlerI
{
public:
    explicit StripTextHandler(const lex::WordsDB& database) : m_counter(database) {}
    // The splitter is tied to the counter beside it, which a copied splitter would not be.
    StripTextHandler(const StripTextHandler&) = delete;
    StripTextHandler& operator=(const StripTextHandler&) = delete;

    void addText(std::u16string_view text) override { m_split.eat(text); }
    void endBlock() override { m_counter.endWord(); }

    const lex::LexemeStats& LexemeStats() const noexcept { return m_counter.Stats(); }

private:
    // Must be declared before m_split, which is constructed from it.
    lex::WordsCounter m_counter;
    util::WordSplit m_split{m_counter};
};

} // namespace ap
