#pragma once

#include "bench/corpus.h"
#include "host/private_folder.h"

#include <string>
#include <vector>

namespace bench {

// The starter database with more URL patterns and as many more entries in the dictionary for pages, packed
// into a temporary file.
//
// Each new name starts with a word of the corpus. Its links and text therefore lead deep into the search
// structures, as they would with a real database of that size.
class GrownDatabase
{
public:
    // So great that the entries found can be counted from a page's weight, whatever else it holds.
    static constexpr int kEntryWeight = 10'000;

    GrownDatabase(const Corpus& corpus, std::size_t count);

    std::filesystem::path Path() const { return m_folder.Path() / "grown.db"; }

    // Each is an organisation's own under ".com", and an imitation anywhere else.
    const std::vector<std::string>& Patterns() const noexcept { return m_patterns; }
    // Texts that match one entry each: words, and some phrases.
    const std::vector<std::string>& Entries() const noexcept { return m_entries; }

private:
    host::PrivateFolder m_folder;
    std::vector<std::string> m_patterns;
    std::vector<std::string> m_entries;
};

} // namespace bench
