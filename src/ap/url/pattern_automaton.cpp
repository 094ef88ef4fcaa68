/*
 * Prepares a trie for scanning by adding failure links, links to the longest entry ending at each
 * node, and a transition table for the shallowest nodes. The table is sized first, and then a
 * single pass in node order fills everything in.
 */
#include "ap/url/pattern_automaton.h"

#include <algorithm>

namespace ap::url {

PatternAutomaton::PatternAutomaton(CompactTrie trie, std::size_t tableBytes)
    : m_trie(std::move(trie)), m_failure(m_trie.NodeCount(), kRoot), m_longestEntry(m_trie.NodeCount(), kRoot)
{
    AllocateTable(tableBytes);

    // Both steps look only at shallower nodes, which come earlier.
    for (Node node = kRoot; node < m_trie.NodeCount(); ++node) {
        LinkChildren(node);
        if (node < m_tabledNodes)
            FillTransitions(node);
    }
}

void PatternAutomaton::AllocateTable(std::size_t tableBytes)
{
    // Column 0 stays reserved for bytes that occur nowhere in the trie.
    std::uint32_t columnCount = 1;
    for (Node node = kRoot + 1; node < m_trie.NodeCount(); ++node) {
        std::uint32_t& column = m_columns[static_cast<unsigned char>(m_trie.Byte(node))];
        if (column == 0)
            column = columnCount++;
    }

    const std::size_t affordable = tableBytes / (columnCount * sizeof(Node));
    // The root needs a row whatever the budget, because Step ends its walk along the failure links
    // at a tabled node.
    m_tabledNodes = static_cast<Node>(std::clamp<std::size_t>(affordable, 1, m_trie.NodeCount()));
    // Columns become offsets into the table, so a lookup is a single addition. With 10 tabled
    // nodes, column 2 starts at 20.
    for (std::uint32_t& column : m_columns)
        column *= m_tabledNodes;
    m_table.assign(std::size_t{columnCount} * m_tabledNodes, kRoot);
}

void PatternAutomaton::LinkChildren(Node parent)
{
    for (Node child = m_trie.ChildrenBegin(parent); child != m_trie.ChildrenEnd(parent); ++child) {
        if (parent != kRoot)
            m_failure[child] = Step(m_failure[parent], m_trie.Byte(child));
        m_longestEntry[child] = m_trie.Value(child) != 0 ? child : m_longestEntry[m_failure[child]];
    }
}

void PatternAutomaton::FillTransitions(Node node)
{
    // A node moves as its failure node does, except where it has a child of its own.
    for (std::size_t column = 0; column < m_table.size(); column += m_tabledNodes)
        m_table[column + node] = m_table[column + m_failure[node]];
    for (Node child = m_trie.ChildrenBegin(node); child != m_trie.ChildrenEnd(node); ++child)
        m_table[Column(m_trie.Byte(child)) + node] = child;
}

} // namespace ap::url
