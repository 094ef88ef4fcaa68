// A URL. Its components make it up again, and no disguise changes its rating or makes it an organisation's.

#include "ap/ascii.h"
#include "ap/cfg/current_settings.h"
#include "ap/url/host.h"
#include "ap/url/split_url.h"
#include "ap/url/url_analyzer.h"
#include "fuzzer.h"
#include "support/memory_file_system.h"

#include <arpa/inet.h>

#include <cmath>
#include <tuple>

namespace fuzz {
namespace {

using ap::UrlAnalysisResult;
using ap::url::ParsedUrl;

// Every kind of pattern and suffix, from so few letters that they overlap.
ap::UrlAnalyzer MakeAnalyzer()
{
    // The databases are held in memory, so the test reads no pattern or suffix file from disk.
    test::MemoryFileSystem files{{"tlds_v5", "com\nco\nco.uk\nuk:1\n"},
                                 {"pats_v5", "bank:1:com,co.uk+2\nbankbank:3:co\nmy-bank:4:com\nmy.co:5:uk\n"
                                             "ban:6:com\ncomb:7:co:08000000\nbunk:8:com:10000000\n"
                                             "book:9:com:20000000\nbulk:A:com:80000000\n"}};
    return ap::UrlAnalyzer(ap::MakeUrlAnalyzerDB(files, ap::CurrentSettings()));
}

// The result is taken and returned by value, so what is left in an earlier one goes into the
// analysis while the caller's own object stays as it was.
UrlAnalysisResult Analyze(std::string_view url, UrlAnalysisResult used = {})
{
    // Built by the first call and kept for the later ones, so the databases are loaded only once.
    static const ap::UrlAnalyzer kAnalyzer = MakeAnalyzer();
    kAnalyzer.analyze(url, used);
    return used;
}

auto RatingOf(const UrlAnalysisResult& url)
{
    return std::tuple(url.isOrganisation, url.orgId, url.isPhishing, url.weight, url.phishingOrgs, url.score,
                      url.staticResource);
}

std::string Joined(const ParsedUrl& url)
{
    std::string text;
    // The flags decide which delimiters come back, not whether a text is empty: with kHasPort set
    // and an empty port, the colon is still written.
    if (url.flags & ParsedUrl::kHasScheme)
        text.append(url.scheme).append(":").append(url.slashCount, '/');
    if (url.flags & ParsedUrl::kHasUserinfo)
        text.append(url.userinfo).append("@");
    text.append(url.host);
    if (url.flags & ParsedUrl::kHasPort)
        text.append(":").append(url.port);
    return text.append(url.rest);
}

// With each letter of the path and the query escaped in upper case, unless it could be part of an escape.
std::string Disguised(std::string_view url, std::size_t restSize)
{
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string text(url.substr(0, url.size() - restSize));
    // The range is taken once, before the loop makes `text` longer, and so stays the path and the
    // query.
    for (const char c : url.substr(text.size())) {
        // Hex digits stay as they are, or `%2f` would become `%2%46`. Masking the high half with 5
        // drops the lower-case bit: `q` is 0x71, 7 & 5 is 5, and so it becomes `%51`, an
        // upper-case `Q`.
        if (ap::IsAsciiLetter(c) && !ap::IsAsciiHexDigit(c))
            text += {'%', kHexDigits[(c >> 4) & 0x5], kHexDigits[c & 0xF]};
        else
            text += c;
    }
    return text;
}

void CheckComponents(std::string_view url, const ParsedUrl& parsed)
{
    Expect(Joined(parsed) == url, "the components make up the URL");

    const std::string host(parsed.host);
    in_addr address{};
    const bool isIp = parsed.flags & ParsedUrl::kIpHost;
    Expect(!isIp || inet_aton(host.c_str(), &address) != 0, "an IP host is one for the resolver too");
    const std::uint32_t number = ntohl(address.s_addr);
    const bool isPrivate = number >> 24 == 10 || number >> 20 == 0xAC1 || number >> 16 == 0xC0A8;
    Expect(!isIp || ap::url::isLocalAddress(host) == isPrivate, "only the private networks are local");
}

} // namespace

void TestInput(std::string_view input)
{
    const ParsedUrl parsed = ap::url::SplitUrl(input);
    CheckComponents(input, parsed);
    Expect(ap::url::hostOfUrl(input).find_first_of("/:") == std::string_view::npos,
           "a bare host has neither path nor port");

    const UrlAnalysisResult result = Analyze(input);
    // The comparison alone would let an infinite weight pass.
    Expect(std::isfinite(result.weight) && (result.weight > 0) == result.isPhishing &&
               result.phishingOrgs.empty() != result.isPhishing,
           "exactly an imitation has a weight and a victim");
    Expect(result.isOrganisation == (result.orgId != 0), "exactly an organisation's URL has an owner");

    // The components make up the input in order, so `rest` is its tail and cutting off that many
    // characters leaves everything before the path.
    const UrlAnalysisResult bare = Analyze(input.substr(0, input.size() - parsed.rest.size()));
    Expect(bare.orgId == result.orgId, "path and query do not decide the owner");

    static const UrlAnalysisResult kUsed = Analyze("http://bank.com@1a2b3c.test/logo.png?query");
    Expect(RatingOf(Analyze(Disguised(input, parsed.rest.size()), kUsed)) == RatingOf(result),
           "neither escapes, letter case nor an earlier result change a rating");
}

} // namespace fuzz
