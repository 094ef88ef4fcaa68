#include "ap/url/compact_trie.h"

#include "ap/ascii.h"

#include <algorithm>
#include <deque>

namespace ap::url {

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

void TrieBuilder::Insert(std::string key, std::uint32_t value)
{
    if (!key.empty())
        m_items.push_back({std::move(key), value});
}

// Once the keys are sorted, those below one node form a run, which splits by its next byte into the runs of
// the node's children.
CompactTrie TrieBuilder::Build() &&
{
    std::vector<Item> items = std::move(m_items);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

    struct Run
    {
        std::vector<Item>::const_iterator begin, end;
        std::size_t depth;
    };

    CompactTrie trie;
    trie.m_firstChild.clear();
    for (std::deque<Run> pending{{items.begin(), items.end(), 0}}; !pending.empty(); pending.pop_front()) {
        const Run run = pending.front();
        trie.m_firstChild.push_back(trie.NodeCount());

        auto first =
            std::find_if(run.begin, run.end, [&](const Item& item) { return item.key.size() > run.depth; });
        while (first != run.end) {
            const char byte = first->key[run.depth];
            const auto last =
                std::find_if(first, run.end, [&](const Item& item) { return item.key[run.depth] != byte; });
            trie.m_bytes.push_back(byte);
            trie.m_values.push_back(first->key.size() == run.depth + 1 ? first->value : 0);
            pending.push_back({first, last, run.depth + 1});
            first = last;
        }
    }
    trie.m_firstChild.push_back(trie.NodeCount());
    return trie;
}

} // namespace ap::url
