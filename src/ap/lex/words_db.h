#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace lex {

// A phrase such as "your(2)account": a first word, and for each step a word that must be one of the `gap`
// words after the one before.
struct PhraseEntry
{
    struct Step
    {
        std::uint32_t gap = 0;
        std::u16string_view word;
    };

    std::u16string_view first;
    std::vector<Step> steps;
    std::int32_t weight = 0;
    std::int32_t value = 0;
};

// One place that a word has in one phrase.
struct PhrasePart
{
    // Unique in the dictionary; the next part of the phrase has the next id.
    std::uint32_t id = 0;
    bool first = false;
    // The gap before the next part; 0 when this one completes the phrase.
    std::uint32_t nextGap = 0;
    std::int32_t weight = 0;
    std::int32_t value = 0;
};

struct Word
{
    std::int32_t weight = 0;
    // An organisation id, or 0.
    std::int32_t value = 0;
    // For WordsDB::PhrasesOf. Most words are in no phrase and share the empty list 0.
    std::uint32_t phrases = 0;
};

// A weighted dictionary, walked one character at a time. It is filled with Insert and InsertPart, laid out
// with Finalize, and then given its phrases.
//
// The trie lies in one array in which the children of all nodes interleave: a child sits at its parent's
// offset plus its character, and names its parent. A step thus costs one comparison, however many words
// there are.
//
// Once it is built, any number of threads may read it.
class WordsDB
{
public:
    using Node = std::uint32_t;

    // Where a walk ends up, and stays, when no word starts with the characters so far.
    static constexpr Node kNowhere = 0;
    static constexpr Node kRoot = 1;

    // A repeated word takes the last numbers.
    void Insert(std::u16string_view word, std::int32_t weight, std::int32_t value);
    // Makes a part of a phrase a word of weight 0, unless it is inserted in its own right.
    void InsertPart(std::u16string_view word);
    void Finalize();

    // A phrase with no steps, a gap of 0 or a part that is not a word is left out.
    void AddPhrase(const PhraseEntry& phrase);

    Node Child(Node node, char16_t ch) const noexcept
    {
        const Node child = m_nodes[node].children + ch;
        if (child >= m_nodes.size())
            return kNowhere;
        return m_nodes[child].parent == node ? child : kNowhere;
    }

    // Null when no word ends at the node.
    const Word* WordAt(Node node) const noexcept
    {
        const std::uint32_t word = m_nodes[node].word;
        return word == kNone ? nullptr : &m_words[word];
    }

    const Word* FindWord(std::u16string_view word) const noexcept { return WordAt(Walk(word)); }

    // Of two parts of one phrase the later comes first, so that one word of a text never serves as both.
    std::span<const PhrasePart> PhrasesOf(const Word& word) const noexcept { return m_phrases[word.phrases]; }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    struct Character
    {
        Node parent = kNone;
        // Modulo 2^32, so a child can lie before its own character code.
        std::uint32_t children = 0;
        std::uint32_t word = kNone;
    };

    struct Inserted
    {
        // The range of m_insertedText that the trie does not hold yet.
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::int32_t weight = 0;
        std::int32_t value = 0;
        bool partOnly = false;
    };

    class Builder;

    Node Walk(std::u16string_view word) const noexcept;
    void AddPart(std::u16string_view word, const PhrasePart& part);

    // Both are empty after Finalize.
    std::deque<Inserted> m_inserted;
    std::deque<char16_t> m_insertedText;

    std::vector<Character> m_nodes = std::vector<Character>(kRoot + 1);
    std::vector<Word> m_words;
    std::vector<std::vector<PhrasePart>> m_phrases = {{}};
    std::uint32_t m_partCount = 0;
};

} // namespace lex
