/*
 * Splits a URL into views of its components and recognises IPv4 hosts, using two Spirit Classic
 * grammars that are built once and shared. ParseWhole runs a grammar with a target, and its
 * actions store text or set flags there. SplitUrl fills a ParsedUrl this way and passes it to
 * ParseHostAsIP, which runs the second grammar over the host alone.
 */
#include "ap/url/split_url.h"

#include "ap/ascii.h"
#include "ap/url/char_parsers.h"

#include <boost/spirit/include/classic_actions.hpp>
#include <boost/spirit/include/classic_operators.hpp>

#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>

namespace ap::url {
namespace {

namespace spirit = boost::spirit::classic;
using spirit::anychar_p;
using spirit::ch_p;
using spirit::range_p;

// Building a grammar costs more than running it over a URL. So those here hold no state and are built once,
// and the scanner hands each action its target along with the text matched.
template <class Target>
struct ActionPolicy
{
    template <class Action, class Attribute>
    void do_action(const Action& action, Attribute&, const char* first, const char* last) const
    {
        // std::invoke lets an action be either a lambda taking the target or a member function of
        // it.
        std::invoke(action, *target, std::string_view(first, last));
    }

    Target* target;
};

template <class Grammar, class Target>
bool ParseWhole(std::string_view text, const Grammar& grammar, Target& target)
{
    using Policies =
        spirit::scanner_policies<spirit::iteration_policy, spirit::match_policy, ActionPolicy<Target>>;
    const char* position = text.data();
    const spirit::scanner<const char*, Policies> scanner(position, position + text.size(),
                                                         Policies({}, {}, {&target}));
    // A grammar can match just a prefix, so the end must be checked as well.
    return grammar.parse(scanner) && scanner.at_end();
}

template <std::string_view ParsedUrl::*Component>
constexpr auto SetProp = [](ParsedUrl& url, std::string_view text) { url.*Component = text; };

template <ParsedUrl::Flag Flag>
constexpr auto SetFlag = [](ParsedUrl& url, std::string_view) { url.flags |= Flag; };

// Actions are not undone when the piece around them fails to match.
auto UrlSplitGrammar()
{
    using Url = ParsedUrl;
    const auto countSlash = [](Url& url, std::string_view) { ++url.slashCount; };

    const auto sign = (ch_p('+') | '-')[SetFlag<Url::kSignInScheme>];
    const auto scheme = CharOfClass<IsAsciiLetter>() >> *(CharOfClass<IsAsciiAlnum>() | sign);
    // The ':' decides whether there is a scheme, and the name before it may be missing: "://a"
    // sets kHasScheme and counts two slashes. In "my-host.com" no ':' follows "my-host", so the
    // text is read again as authority, but kSignInScheme stays set.
    const auto schemePart =
        !scheme[SetProp<&Url::scheme>] >> ch_p(':')[SetFlag<Url::kHasScheme>] >> *ch_p('/')[countSlash];

    const auto userinfo = *CharExcept<'/', '?', '#', '@'>();
    const auto userPart = userinfo[SetProp<&Url::userinfo>] >> ch_p('@')[SetFlag<Url::kHasUserinfo>];

    const auto bracketed = '[' >> *CharExcept<']'>() >> ']';
    // Brackets are tried first so that the colons inside them start no port: "[::1]:80" has the
    // host "[::1]" and the port "80". Without a closing bracket, the second alternative reads the
    // text as a plain host.
    const auto host = bracketed | *CharExcept<'/', '?', '#', ':'>();

    // Digits are tried first, so only another character sets the flag.
    const auto port =
        *(CharOfClass<IsAsciiDigit>() | CharExcept<'/', '?', '#'>()[SetFlag<Url::kPortNotNumeric>]);
    const auto portPart = ch_p(':')[SetFlag<Url::kHasPort>] >> port[SetProp<&Url::port>];

    const auto authority = !userPart >> host[SetProp<&Url::host>] >> !portPart;
    // Each piece may be empty and the last takes whatever remains, which is why any text matches.
    return !schemePart >> authority[SetProp<&Url::authority>] >> (*anychar_p)[SetProp<&Url::rest>];
}

// The dot-separated numbers of a host.
class ParsedIP
{
    static auto Grammar()
    {
        const auto decimal = range_p('1', '9') >> *CharOfClass<IsAsciiDigit>();
        const auto hexadecimal = ch_p('0') >> 'x' >> +CharOfClass<IsAsciiHexDigit>();
        const auto octal = '0' >> *range_p('0', '7');
        // Hexadecimal must precede octal. Alternatives take the first match, and octal would
        // accept the "0" of "0x1f" and leave the rest unread.
        const auto part = decimal | (hexadecimal | octal)[&ParsedIP::SetExoFunc];
        return part[&ParsedIP::PushFunc] % '.';
    }

public:
    // Results accumulate in the object, so each one serves a single call.
    bool Parse(std::string_view host)
    {
        static const auto kGrammar = Grammar();
        return ParseWhole(host, kGrammar, *this) && m_count <= kMaxParts;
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

    void SetExoFunc(std::string_view) { m_exotic = true; }

    void PushFunc(std::string_view part)
    {
        // Parts beyond the fourth are counted but not stored, and Parse then rejects the host by
        // the count.
        if (m_count < kMaxParts)
            m_parts[m_count] = part;
        ++m_count;
    }

    static std::optional<std::uint32_t> ValueOf(std::string_view part)
    {
        int base = part.starts_with('0') ? 8 : 10;
        if (part.starts_with("0x")) {
            base = 16;
            // std::from_chars accepts no "0x" prefix, even in base 16.
            part.remove_prefix(2);
        }
        std::uint32_t value = 0;
        // The grammar has already checked the digits, so what fails here is a number beyond 32
        // bits.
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
    static const auto kGrammar = UrlSplitGrammar();
    // An empty view at the end of the text, so that absent components refer into the URL too.
    const std::string_view absent = url.substr(url.size());
    ParsedUrl parsed{absent, absent, absent, absent, absent, absent};
    if (ParseWhole(url, kGrammar, parsed))
        ParseHostAsIP(parsed);
    else
        parsed.flags |= ParsedUrl::kParseError;
    return parsed;
}

void ParseHostAsIP(ParsedUrl& parsed)
{
    ParsedIP address;
    // PartsFit may run only after Parse succeeds, which bounds the count by the size of the array.
    if (!address.Parse(parsed.host) || !address.PartsFit())
        return;
    parsed.flags |= ParsedUrl::kIpHost;
    if (address.IsExotic())
        parsed.flags |= ParsedUrl::kExoticIp;
}

} // namespace ap::url
