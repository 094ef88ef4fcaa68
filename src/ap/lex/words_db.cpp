#include "ap/lex/words_db.h"

#include <algorithm>
#include <utility>

namespace lex {

// Lays out the trie from the top down, by dealing the words below each node out to its children. The time is
// linear in their total length.
class WordsDB::Builder
{
public:
    explicit Builder(WordsDB& database)
        : m_inserted(std::move(database.m_inserted)),
          m_text(std::move(database.m_insertedText)),
          m_database(database)
    {}

    void Build()
    {
        std::uint32_t all = kNone;
        for (std::uint32_t word = 0; word < m_inserted.size(); ++word)
            Prepend(all, word);
        m_database.m_words.reserve(m_inserted.size());
        m_database.m_nodes.reserve(m_text.size());

        std::vector<Branch> branches{{kRoot, all}};
        while (!branches.empty()) {
            const Branch branch = branches.back();
            branches.pop_back();
            Deal(branch);
            if (m_characters.empty())
                continue;
            const std::uint32_t children = PlaceChildren(branch.node);
            for (const char16_t ch : m_characters)
                branches.push_back({children + ch, std::exchange(m_hands[ch], kNone)});
        }
    }

private:
    // A node and the list of the inserted words that pass through it.
    struct Branch
    {
        Node node;
        std::uint32_t words;
    };

    void Prepend(std::uint32_t& list, std::uint32_t word) { m_next[word] = std::exchange(list, word); }

    // Sorts the words into hands by their next character; of those that end here, one becomes the node's.
    void Deal(const Branch& branch)
    {
        m_characters.clear();
        std::uint32_t ending = kNone;
        for (std::uint32_t rest = branch.words; rest != kNone;) {
            const std::uint32_t word = std::exchange(rest, m_next[rest]);
            Inserted& inserted = m_inserted[word];
            if (inserted.first != inserted.last) {
                const char16_t ch = m_text[inserted.first++];
                if (m_hands[ch] == kNone)
                    m_characters.push_back(ch);
                Prepend(m_hands[ch], word);
            } else if (ending == kNone || Precedence(word) > Precedence(ending)) {
                ending = word;
            }
        }
        if (ending != kNone) {
            m_database.m_nodes[branch.node].word = static_cast<std::uint32_t>(m_database.m_words.size());
            m_database.m_words.push_back({m_inserted[ending].weight, m_inserted[ending].value});
        }
    }

    std::uint32_t Precedence(std::uint32_t word) const { return m_inserted[word].partOnly ? 0 : word + 1; }

    // Finds an offset at which the places of all the dealt characters are free, and takes them.
    std::uint32_t PlaceChildren(Node parent)
    {
        std::vector<Character>& nodes = m_database.m_nodes;
        const char16_t lowest = std::ranges::min(m_characters);

        // Neither search ever goes back. Only children, which are most of a trie, fill the holes that the
        // larger families leave.
        Node& place = m_characters.size() == 1 ? m_onlyChildPlace : m_familyPlace;
        const auto isFree = [&](char16_t ch) {
            const Node node = place - lowest + ch;
            return node >= nodes.size() || nodes[node].parent == kNone;
        };
        while (!std::ranges::all_of(m_characters, isFree))
            ++place;

        const std::uint32_t children = place - lowest;
        nodes[parent].children = children;
        for (const char16_t ch : m_characters) {
            if (children + ch >= nodes.size())
                nodes.resize(children + ch + 1);
            nodes[children + ch].parent = parent;
        }
        return children;
    }

    std::deque<Inserted> m_inserted;
    const std::deque<char16_t> m_text;
    WordsDB& m_database;
    // The lists of words are threaded through this.
    std::vector<std::uint32_t> m_next = std::vector<std::uint32_t>(m_inserted.size());
    // The list of each character, and the characters that have one.
    std::vector<std::uint32_t> m_hands = std::vector<std::uint32_t>(std::size_t{1} << 16, kNone);
    std::vector<char16_t> m_characters;
    Node m_onlyChildPlace = kRoot + 1;
    Node m_familyPlace = kRoot + 1;
};

void WordsDB::Insert(std::u16string_view word, std::int32_t weight, std::int32_t value)
{
    if (word.empty())
        return;
    const auto first = static_cast<std::uint32_t>(m_insertedText.size());
    m_insertedText.insert(m_insertedText.end(), word.begin(), word.end());
    m_inserted.push_back({first, static_cast<std::uint32_t>(m_insertedText.size()), weight, value});
}

void WordsDB::InsertPart(std::u16string_view word)
{
    if (word.empty())
        return;
    Insert(word, 0, 0);
    m_inserted.back().partOnly = true;
}

void WordsDB::Finalize()
{
    Builder(*this).Build();
}

void WordsDB::AddPhrase(const PhraseEntry& phrase)
{
    const auto isSound = [&](const PhraseEntry::Step& step) { return step.gap != 0 && FindWord(step.word); };
    if (phrase.steps.empty() || !FindWord(phrase.first) || !std::ranges::all_of(phrase.steps, isSound))
        return;

    const std::uint32_t firstId = m_partCount;
    const auto steps = static_cast<std::uint32_t>(phrase.steps.size());
    m_partCount += steps + 1;

    std::uint32_t nextGap = 0;
    for (std::uint32_t number = steps; number != 0; --number) {
        const PhraseEntry::Step& step = phrase.steps[number - 1];
        AddPart(step.word, {firstId + number, false, nextGap, phrase.weight, phrase.value});
        nextGap = step.gap;
    }
    AddPart(phrase.first, {firstId, true, nextGap, phrase.weight, phrase.value});
}

void WordsDB::AddPart(std::u16string_view word, const PhrasePart& part)
{
    std::uint32_t& list = m_words[m_nodes[Walk(word)].word].phrases;
    if (list == 0) {
        list = static_cast<std::uint32_t>(m_phrases.size());
        m_phrases.emplace_back();
    }
    m_phrases[list].push_back(part);
}

WordsDB::Node WordsDB::Walk(std::u16string_view word) const noexcept
{
    Node node = kRoot;
    for (const char16_t ch : word)
        node = Child(node, ch);
    return node;
}

} // namespace lex
