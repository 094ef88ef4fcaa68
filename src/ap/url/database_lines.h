#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The line grammars of the two URL database files. A parsed line refers into the text of the line, and a
// comment leaves it empty.
namespace ap::url::intl {

// name[:flags] [# comment]
struct TldLine
{
    std::string_view name;
    std::uint32_t flags = 0;
};

// name[+organisation]
struct MetaTLDRec
{
    std::string_view name;
    std::uint32_t orgId = 0;
};

// text:organisation:suffix[,suffix...][:extra] [# comment]
struct PatternLine
{
    bool IsComment() const noexcept { return tlds.empty(); }

    std::string_view text;
    std::uint32_t orgId = 0;
    std::vector<MetaTLDRec> tlds;
    std::uint32_t extra = 0;
};

// Both give the column at which a malformed line stopped the grammar, and nothing for a sound one.
std::optional<std::size_t> ParseLine(std::string_view text, TldLine& line);
std::optional<std::size_t> ParseLine(std::string_view text, PatternLine& line);

} // namespace ap::url::intl
