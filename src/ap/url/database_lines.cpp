/*
 * Parses one line of either database file with a Spirit Classic grammar whose actions write
 * straight into the caller's line. ParseCommented wraps both grammars so that a comment may
 * replace the content or follow it. As actions run during matching, a line that turns out
 * malformed may already be partly filled.
 */
#include "ap/url/database_lines.h"

#include "ap/ascii.h"
#include "ap/url/char_parsers.h"

#include <boost/spirit/include/classic_actions.hpp>
#include <boost/spirit/include/classic_assign_actor.hpp>
#include <boost/spirit/include/classic_numerics.hpp>
#include <boost/spirit/include/classic_operators.hpp>

namespace ap::url::intl {
namespace {

namespace spirit = boost::spirit::classic;

const spirit::uint_parser<std::uint32_t, 16> kHex;

// The action that keeps the text matched.
auto Assign(std::string_view& target)
{
    return [&target](const char* first, const char* last) { target = {first, last}; };
}

auto SuffixName()
{
    return +(CharOfClass<IsAsciiAlnum>() | '-' | '.');
}

auto tldGrammar(TldLine& line)
{
    return SuffixName()[Assign(line.name)] >> !(':' >> kHex[spirit::assign_a(line.flags)]);
}

auto recGrammar(PatternLine& line)
{
    const auto TLDAssigner = [&line](const char* first, const char* last) {
        // The line's own organisation is the default, which works because it is parsed before the
        // suffixes. "shop:1f:com,de+2a" gives "com" the owner 0x1f and "de" the owner 0x2a.
        line.tlds.push_back({{first, last}, line.orgId});
    };
    const auto setOwner = [&line](std::uint32_t orgId) { line.tlds.back().orgId = orgId; };

    const auto reference = SuffixName()[TLDAssigner] >> !('+' >> kHex[setOwner]);
    return (*CharExcept<':'>())[Assign(line.text)] >> ':' >> kHex[spirit::assign_a(line.orgId)] >> ':' >>
           reference % ',' >> !(':' >> kHex[spirit::assign_a(line.extra)]);
}

template <class Grammar>
std::optional<std::size_t> ParseCommented(std::string_view text, const Grammar& content)
{
    const auto comment = '#' >> *spirit::anychar_p;
    // The comment is tried first, so a leading '#' never becomes part of a pattern's text.
    const auto grammar = comment | (content >> !(*CharOfClass<IsAsciiSpace>() >> comment));
    const auto outcome = spirit::parse(text.data(), text.data() + text.size(), grammar);
    // A full match must also reach the end of the text.
    if (outcome.full)
        return std::nullopt;
    return outcome.stop - text.data();
}

} // namespace

std::optional<std::size_t> ParseLine(std::string_view text, TldLine& line)
{
    return ParseCommented(text, tldGrammar(line));
}

std::optional<std::size_t> ParseLine(std::string_view text, PatternLine& line)
{
    return ParseCommented(text, recGrammar(line));
}

} // namespace ap::url::intl
