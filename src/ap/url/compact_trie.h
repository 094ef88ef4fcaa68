#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ap::url {

// A prefix tree of byte strings, each with a non-zero value. Nodes are numbered breadth first, so the
// children of a node are consecutive and shallower nodes have smaller numbers.
//
// Immutable: any number of threads may read it.
class CompactTrie
{
public:
    using Node = std::uint32_t;

    // Being nobody's child, the root also stands for "no such node".
    static constexpr Node kRoot = 0;

    struct Entry
    {
        std::uint32_t value = 0;
        std::size_t length = 0;

        explicit operator bool() const noexcept { return value != 0; }
    };

    // The value of exactly this key, or 0.
    std::uint32_t Find(std::string_view key) const noexcept;

    // The longest entry that the text begins with.
    Entry LongestEntry(std::string_view text) const noexcept;

    // The same among the entries that no letter or digit follows.
    Entry LongestBoundedEntry(std::string_view text) const noexcept;

    Node FindChild(Node node, char byte) const noexcept
    {
        for (Node child = ChildrenBegin(node), end = ChildrenEnd(node); child != end; ++child) {
            if (m_bytes[child] == byte)
                return child;
        }
        return kRoot;
    }

    Node NodeCount() const noexcept { return static_cast<Node>(m_values.size()); }
    Node ChildrenBegin(Node node) const noexcept { return m_firstChild[node]; }
    Node ChildrenEnd(Node node) const noexcept { return m_firstChild[node + 1]; }

    // The byte that leads to the node from its parent.
    char Byte(Node node) const noexcept { return m_bytes[node]; }

    // 0 where no entry ends.
    std::uint32_t Value(Node node) const noexcept { return m_values[node]; }

private:
    friend class TrieBuilder;

    template <class Predicate>
    Entry LongestEntryWhere(std::string_view text, Predicate mayEndAt) const noexcept;

    std::vector<Node> m_firstChild{1, 1}; // one more than there are nodes
    std::vector<char> m_bytes{'\0'};
    std::vector<std::uint32_t> m_values{0};
};

// The keys together must be shorter than 4 GiB, as every database file is.
class TrieBuilder
{
public:
    // An empty key is ignored, and a repeated key keeps its first value.
    void Insert(std::string_view key, std::uint32_t value);

    CompactTrie Build();

private:
    struct Item
    {
        std::uint32_t offset; // of the key in m_keys
        std::uint32_t length;
        std::uint32_t value;
    };

    std::string_view KeyOf(const Item& item) const noexcept
    {
        return {m_keys.data() + item.offset, item.length};
    }
    std::size_t CountNodes() const;

    std::string m_keys;
    std::vector<Item> m_items;
};

} // namespace ap::url
