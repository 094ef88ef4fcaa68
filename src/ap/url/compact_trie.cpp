/*
 * Builds a byte trie from a set of keys and answers exact and longest-prefix lookups on it. The
 * builder gathers all keys in one string, sorts the items that point into it, and then numbers the
 * nodes breadth first with a queue of runs of items. The lookups share a single walk from the root
 * and differ only in the predicate that says where an entry may end.
 */
#include "ap/url/compact_trie.h"

#include "ap/ascii.h"

#include <algorithm>
#include <deque>

namespace ap::url {

// Each acceptable entry replaces the shorter one before it, so the last one met before the walk
// ends wins. With the entries "ab" and "abcd", the text "abcx" gives "ab" with length 2.
template <class Predicate>
CompactTrie::Entry CompactTrie::LongestEntryWhere(std::string_view text, Predicate mayEndAt) const noexcept
{
    Entry longest;
    Node node = kRoot;
    for (std::size_t length = 1; length <= text.size(); ++length) {
        node = FindChild(node, text[length - 1]);
        if (node == kRoot)
            break;
        if (Value(node) != 0 && mayEndAt(length))
            longest = {Value(node), length};
    }
    return longest;
}

std::uint32_t CompactTrie::Find(std::string_view key) const noexcept
{
    return LongestEntryWhere(key, [&](std::size_t end) { return end == key.size(); }).value;
}

CompactTrie::Entry CompactTrie::LongestEntry(std::string_view text) const noexcept
{
    return LongestEntryWhere(text, [](std::size_t) { return true; });
}

CompactTrie::Entry CompactTrie::LongestBoundedEntry(std::string_view text) const noexcept
{
    return LongestEntryWhere(text,
                             [&](std::size_t end) { return end == text.size() || !IsAsciiAlnum(text[end]); });
}

void TrieBuilder::Insert(std::string_view key, std::uint32_t value)
{
    if (key.empty())
        return;
    // Items hold offsets because m_keys may reallocate as it grows.
    m_items.push_back(
        {static_cast<std::uint32_t>(m_keys.size()), static_cast<std::uint32_t>(key.size()), value});
    m_keys += key;
}

// Once the keys are sorted, those below one node form a run, which splits by its next byte into the runs of
// the node's children.
CompactTrie TrieBuilder::Build()
{
    struct Run
    {
        std::vector<Item>::const_iterator begin;
        std::vector<Item>::const_iterator end;
        std::size_t depth;
    };

    // Stability keeps equal keys in the order of insertion, so the first value inserted leads its
    // run.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const Item& a, const Item& b) { return KeyOf(a) < KeyOf(b); });

    CompactTrie trie;
    const std::size_t nodeCount = CountNodes();
    // The extra last element is never overwritten below. It serves as the end of the last node's
    // children.
    trie.m_firstChild.assign(nodeCount + 1, static_cast<CompactTrie::Node>(nodeCount));
    trie.m_bytes.reserve(nodeCount);
    trie.m_values.reserve(nodeCount);

    std::deque<Run> pending{{m_items.begin(), m_items.end(), 0}};
    for (CompactTrie::Node node = CompactTrie::kRoot; !pending.empty(); ++node, pending.pop_front()) {
        const Run run = pending.front();
        const auto goesOn = [&](const Item& item) { return item.length > run.depth; };
        const auto nextByte = [&](const Item& item) { return KeyOf(item)[run.depth]; };

        // Runs leave the queue in the order in which their nodes were numbered, so the next node
        // appended is this node's first child.
        trie.m_firstChild[node] = trie.NodeCount();
        // Keys that end at this node sort before their extensions and have no next byte to read.
        for (auto first = std::find_if(run.begin, run.end, goesOn); first != run.end;) {
            const char byte = nextByte(*first);
            const auto last =
                std::find_if(first, run.end, [&](const Item& item) { return nextByte(item) != byte; });
            trie.m_bytes.push_back(byte);
            // The shortest key of a run comes first, so checking that one item tells whether an
            // entry ends at the new node.
            trie.m_values.push_back(first->length == run.depth + 1 ? first->value : 0);
            pending.push_back({first, last, run.depth + 1});
            first = last;
        }
    }
    return trie;
}

// In sorted order, a key adds a node for each byte beyond those it shares with the key before it.
std::size_t TrieBuilder::CountNodes() const
{
    std::size_t count = 1;
    std::string_view previous;
    for (const Item& item : m_items) {
        const std::string_view key = KeyOf(item);
        // After "abc", the key "abde" shares two bytes and adds two nodes. A repeated key adds
        // none.
        count += key.end() - std::mismatch(key.begin(), key.end(), previous.begin(), previous.end()).first;
        previous = key;
    }
    return count;
}

} // namespace ap::url
