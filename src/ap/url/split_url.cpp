#include "ap/url/split_url.h"

#include "ap/ascii.h"
#include "ap/url/parser_parts.h"

#include <boost/spirit/include/classic_actions.hpp>
#include <boost/spirit/include/classic_operators.hpp>

#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace ap::url {
namespace {

namespace spirit = boost::spirit::classic;
using spirit::anychar_p;
using spirit::ch_p;
using spirit::range_p;

// Actions are not undone when the piece around them fails to match.
auto UrlSplitGrammar(ParsedUrl& url)
{
    const auto SetProp = [&url](ParsedUrl::Flag flag) {
        return [&url, flag](auto...) { url.flags |= flag; };
    };
    const auto countSlash = [&url](char) { ++url.slashCount; };

    const auto sign = (ch_p('+') | '-')[SetProp(ParsedUrl::kSignInScheme)];
    const auto scheme =
        (CharOfClass<IsAsciiLetter>() >> *(CharOfClass<IsAsciiAlnum>() | sign))[Assign(url.scheme)];
    const auto schemePart = (!scheme >> ':' >> *ch_p('/')[countSlash])[SetProp(ParsedUrl::kHasScheme)];

    const auto userinfo = (*CharExcept<'/', '?', '#', '@'>())[Assign(url.userinfo)];
    const auto userPart = userinfo >> ch_p('@')[SetProp(ParsedUrl::kHasUserinfo)];

    const auto bracketed = '[' >> *CharExcept<']'>() >> ']';
    const auto host = (bracketed | *CharExcept<'/', '?', '#', ':'>())[Assign(url.host)];

    const auto portChar =
        CharOfClass<IsAsciiDigit>() | CharExcept<'/', '?', '#'>()[SetProp(ParsedUrl::kPortNotNumeric)];
    const auto portPart = ch_p(':')[SetProp(ParsedUrl::kHasPort)] >> (*portChar)[Assign(url.port)];

    const auto authority = (!userPart >> host >> !portPart)[Assign(url.authority)];
    return !schemePart >> authority >> (*anychar_p)[Assign(url.rest)];
}

// The dot-separated numbers of a host.
class ParsedIP
{
public:
    bool Parse(std::string_view host)
    {
        const auto SetExoFunc = [this](const char*, const char*) { m_exotic = true; };
        const auto PushFunc = [this](const char* first, const char* last) {
            if (m_count < kMaxParts)
                m_parts[m_count] = {first, last};
            ++m_count;
        };

        const auto decimal = range_p('1', '9') >> *CharOfClass<IsAsciiDigit>();
        const auto hexadecimal = ch_p('0') >> 'x' >> +CharOfClass<IsAsciiHexDigit>();
        const auto octal = '0' >> *range_p('0', '7');
        const auto part = (decimal | (hexadecimal | octal)[SetExoFunc])[PushFunc];
        return spirit::parse(host.data(), host.data() + host.size(), part % '.').full && m_count <= kMaxParts;
    }

    // Each part is one octet, but the last fills all that remain.
    bool PartsFit() const
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            const std::uint32_t limit =
                i + 1 < m_count ? 0xFF : std::numeric_limits<std::uint32_t>::max() >> (8 * i);
            const std::optional<std::uint32_t> value = ValueOf(m_parts[i]);
            if (!value || *value > limit)
                return false;
        }
        return true;
    }

    bool IsExotic() const { return m_exotic || m_count != kMaxParts; }

private:
    static constexpr std::size_t kMaxParts = 4;

    static std::optional<std::uint32_t> ValueOf(std::string_view part)
    {
        int base = part.starts_with('0') ? 8 : 10;
        if (part.starts_with("0x")) {
            base = 16;
            part.remove_prefix(2);
        }
        std::uint32_t value = 0;
        if (std::from_chars(part.data(), part.data() + part.size(), value, base).ec != std::errc{})
            return std::nullopt;
        return value;
    }

    std::array<std::string_view, kMaxParts> m_parts;
    std::size_t m_count = 0;
    bool m_exotic = false;
};

} // namespace

ParsedUrl SplitUrl(std::string_view url)
{
    const std::string_view absent = url.substr(url.size());
    ParsedUrl parsed{absent, absent, absent, absent, absent, absent};
    if (spirit::parse(url.data(), url.data() + url.size(), UrlSplitGrammar(parsed)).full)
        ParseHostAsIP(parsed);
    else
        parsed.flags |= ParsedUrl::kParseError;
    return parsed;
}

void ParseHostAsIP(ParsedUrl& parsed)
{
    ParsedIP address;
    if (!address.Parse(parsed.host) || !address.PartsFit())
        return;
    parsed.flags |= ParsedUrl::kIpHost;
    if (address.IsExotic())
        parsed.flags |= ParsedUrl::kExoticIp;
}

} // namespace ap::url
