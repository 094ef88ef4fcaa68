#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The pages that the figures are taken on, and what stands in them, in its order.
struct Corpus
{
    // Every file of the folder is one page in UTF-8.
    static Corpus Read(const std::filesystem::path& folder);
    static Corpus MakeUp();

    // They end in ordinary text, where more may be added.
    std::vector<std::string> pages;
    std::vector<std::string> links;
    // The visible text, cut at white space.
    std::vector<std::string> words;
};

// The page up to the last "<" within the size, ending in ordinary text.
std::string CutPage(std::string page, std::size_t size);

} // namespace bench
