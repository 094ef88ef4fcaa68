#include "ap/url/host.h"
#include "ap/url/split_url.h"

#include <gtest/gtest.h>

#include <string>

namespace ap::url {
namespace {

using namespace std::string_literals;

std::string Components(const ParsedUrl& url)
{
    std::string text;
    for (const std::string_view part :
         {url.scheme, url.authority, url.userinfo, url.host, url.port, url.rest})
        text.append(part).append("|");
    return text + std::to_string(url.slashCount);
}

TEST(SplitUrl, CutsEveryTextIntoComponents)
{
    const struct
    {
        std::string url;
        std::string components; // scheme|authority|userinfo|host|port|rest|slashes
        std::uint32_t flags;
    } cases[] = {
        {"", "||||||0", 0},
        {"ftp://me:pw@Ex.Test:8021/a?b#c", "ftp|me:pw@Ex.Test:8021|me:pw|Ex.Test|8021|/a?b#c|2", 0x0D},
        {"x:u@h", "x|u@h|u|h|||0", 0x05},
        {"host:8080/x", "host|8080|8080|8080||/x|0", 0x21 | 0x40},
        {"a-b.c/x", "a-b|a-b.c|a-b.c|a-b.c||/x|0", 0x02},
        {"//host/path", "|||||//host/path|0", 0},
        {":///h?u@x", "|h|h|h||?u@x|3", 0x01},
        {"s+v://a@b@c#d", "s+v|a@b@c|a|b@c||#d|2", 0x07},
        {"ftp://[::1]:80/", "ftp|[::1]:80|[::1]:80|[::1]|80|/|2", 0x09},
        {"ftp://[a/b]c", "ftp|[a/b]|[a|[a/b]||c|2", 0x01},
        {"ftp://[::1/", "ftp|[::1|[::1|[|:1|/|2", 0x19},
        {"ftp://h:8a/", "ftp|h:8a|h:8a|h|8a|/|2", 0x19},
        {"\xE9:\0/"s, "|\xE9:\0|\xE9:\0|\xE9|\0|/|0"s, 0x18},
    };
    for (const auto& [url, components, flags] : cases) {
        const ParsedUrl parsed = SplitUrl(url);
        EXPECT_EQ(Components(parsed), components);
        EXPECT_EQ(parsed.flags, flags) << url;
    }
}

TEST(SplitUrl, RecognisesEveryFormOfIPv4Host)
{
    const auto ipFlags = [](const std::string& host) {
        return SplitUrl("ftp://" + host + ":21/").flags & (ParsedUrl::kIpHost | ParsedUrl::kExoticIp);
    };
    for (const char* host : {"1.2.3.4", "255.255.255.255"})
        EXPECT_EQ(ipFlags(host), ParsedUrl::kIpHost) << host;
    for (const char* host : {"192.168.0.1", "0x7f.1", "1.2.3.0xfF", "000000000000377.1.1.1", "1.2.65535",
                             "1.16777215", "4294967295"})
        EXPECT_EQ(ipFlags(host), ParsedUrl::kIpHost | ParsedUrl::kExoticIp) << host;
    for (const char* host :
         {"", "0X7f.1", "0x.1", "08.1.1.1", "1..2", ".1.2.3", "1.2.3.4.", "1.2.3.4.5", "1.2.3.4a", "256.1",
          "0400.1", "1.2.3.256", "1.2.65536", "1.16777216", "4294967296", "0x100000000"})
        EXPECT_EQ(ipFlags(host), 0U) << host;
}

TEST(Host, IsCutOutOfAUrl)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"b.c", "b.c"},       {"u:p@b.c:81", "b.c"}, {"ftp://u@h:81/d", "h"},
        {"ftp://h", "h"}, {"ftp://h?q", "h?q"}, {"ftp://h/u@x", "h"},  {"x/y://z", "x"},
        {"//h/", ""},     {"://h", "h"},        {"ftp:/h", "ftp"},     {"ftp://a@b@c/", "b@c"},
    };
    for (const auto& [url, host] : cases)
        EXPECT_EQ(hostOfUrl(url), host) << url;
}

TEST(Host, IsToldFromOtherText)
{
    for (const char* text : {"a.b.c/x y", "A-1.c:_", "../"})
        EXPECT_TRUE(isDottedHost(text)) << text;
    for (const char* text : {"", "...", "localhost", "a_b.c", "a.b c", "http://a.b", "\xE9.c"})
        EXPECT_FALSE(isDottedHost(text)) << text;
}

TEST(Host, IsLocalOnlyInThePrivateRanges)
{
    for (const char* host :
         {"10.1.2.3", "172.16.0.0", "172.31.255.255", "192.168.5.5", "012.1", "0xc0a80001"})
        EXPECT_TRUE(isLocalAddress(host)) << host;
    for (const char* host :
         {"172.15.255.255", "172.32.0.0", "172.40.0.1", "8.8.8.8", "127.0.0.1", "192.169.0.1", "10.x"})
        EXPECT_FALSE(isLocalAddress(host)) << host;
}

} // namespace
} // namespace ap::url
