#pragma once

#include <string>
#include <string_view>
#include <vector>

// libxml2's HTML push parser. Both functions return false when it gave up before the end of the page.
namespace bench {

// With callbacks that do nothing.
[[nodiscard]] bool ParseWithPeer(std::string_view page);

struct PageContent
{
    std::vector<std::string> links; // the absolute ones
    std::string text;               // without scripts and styles
};

// Adds to `content`.
[[nodiscard]] bool ExtractContent(std::string_view page, PageContent& content);

} // namespace bench
