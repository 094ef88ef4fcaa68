/*
 * Scores a finished word by itself and then as a part of phrases. Attempts at a phrase move from
 * the window of one part id to the next until the last part collects them.
 */
#include "ap/lex/words_counter.h"

namespace lex {

void WordsCounter::CountMatch(const Word& word)
{
    // Words that are only parts of phrases have weight 0.
    if (word.weight > 0) {
        m_log.WriteLine("lexeme weight = ", word.weight);
        m_stats.AddSingle(word.weight, word.value);
    }
    for (const PhrasePart& part : m_database.PhrasesOf(word))
        AdvancePhrase(part);
}

void WordsCounter::AdvancePhrase(const PhrasePart& part)
{
    if (part.first) {
        m_pending[part.id + 1].Open(1, m_position, part.nextGap);
        return;
    }

    const auto found = m_pending.find(part.id);
    if (found == m_pending.end())
        return;
    PhraseWindow& window = found->second;
    const std::uint64_t attempts = window.Waiting(m_position);
    if (attempts == 0)
        return;

    // AddPhrase refuses gaps of 0, so 0 marks the last part. Clearing the window keeps these
    // attempts from being counted again.
    if (part.nextGap == 0) {
        m_stats.AddPhrases(part.weight, part.value, attempts);
        window.Clear();
    } else {
        // The attempts also keep waiting here, so that a repetition of this word advances them again.
        m_pending[part.id + 1].Open(attempts, m_position, part.nextGap);
    }
}

} // namespace lex
