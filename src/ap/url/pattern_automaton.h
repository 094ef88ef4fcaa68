#pragma once

#include "ap/url/compact_trie.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ap::url {

// An Aho-Corasick automaton: finds all entries of a trie in a text in one pass.
//
// A scan spends nearly all its steps close to the root, so the shallowest nodes have a full table of
// transitions, where a step is one load. Deeper nodes search their children and follow failure links.
//
// Immutable: any number of threads may scan with it.
class PatternAutomaton
{
public:
    static constexpr std::size_t kDefaultTableBytes = 4 << 20;

    explicit PatternAutomaton(CompactTrie trie, std::size_t tableBytes = kDefaultTableBytes);

    // Calls `sink(value, position of the last byte)` for every occurrence until it returns false: in the
    // order of their ends, and the longest first of those that end together.
    template <class Sink>
    void ScanOccurrences(std::string_view text, Sink&& sink) const
    {
        Node state = kRoot;
        for (std::size_t position = 0; position < text.size(); ++position) {
            state = Step(state, text[position]);
            for (Node entry = m_longestEntry[state]; entry != kRoot;
                 entry = m_longestEntry[m_failure[entry]]) {
                if (!sink(m_trie.Value(entry), position))
                    return;
            }
        }
    }

private:
    using Node = CompactTrie::Node;
    static constexpr Node kRoot = CompactTrie::kRoot;

    Node Step(Node state, char byte) const noexcept
    {
        for (; state >= m_tabledNodes; state = m_failure[state]) {
            if (const Node child = m_trie.FindChild(state, byte); child != kRoot)
                return child;
        }
        return m_table[Column(byte) + state];
    }

    std::size_t Column(char byte) const noexcept { return m_columns[static_cast<unsigned char>(byte)]; }

    void AllocateTable(std::size_t tableBytes);
    void LinkChildren(Node parent);
    void FillTransitions(Node node);

    CompactTrie m_trie;
    std::vector<Node> m_failure;
    std::vector<Node> m_longestEntry; // the first node of the failure chain, itself included, with a value

    // The table has a column of m_tabledNodes states for each byte of the trie, and one for all other bytes.
    Node m_tabledNodes = 0;
    std::array<std::uint32_t, 256> m_columns{};
    std::vector<Node> m_table;
};

} // namespace ap::url
