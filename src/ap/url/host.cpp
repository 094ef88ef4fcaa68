/*
 * Finds and classifies hosts by scanning text, without checking that the URL is well formed.
 * hostOfUrl removes the scheme and whatever follows the authority, then leaves the rest to
 * stripUserAndPort.
 */
#include "ap/url/host.h"

#include "ap/ascii.h"
#include "platform/ipv4.h"

#include <algorithm>
#include <cstdint>

namespace ap::url {
namespace {

struct Network
{
    // In host order, with the first octet in the highest bits.
    std::uint32_t address;
    std::uint32_t mask;
};

constexpr Network kLocalNetworks[] = {
    {0x0A000000, 0xFF000000}, // 10.0.0.0/8
    {0xAC100000, 0xFFF00000}, // 172.16.0.0/12
    {0xC0A80000, 0xFFFF0000}, // 192.168.0.0/16
};

} // namespace

std::string_view hostOfUrl(std::string_view url)
{
    // A "://" further on, as in "host/go?to=http://other", ends no scheme.
    const std::size_t slash = url.find('/');
    if (slash != std::string_view::npos && slash > 0 && url.substr(slash - 1).starts_with("://"))
        url.remove_prefix(slash + 2);
    return stripUserAndPort(url.substr(0, url.find('/')));
}

std::string_view stripUserAndPort(std::string_view authority)
{
    if (const std::size_t at = authority.find('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    return authority.substr(0, authority.find(':'));
}

bool isDottedHost(std::string_view text)
{
    std::size_t examined = 0;
    std::size_t dots = 0;
    for (const char c : text) {
        ++examined;
        if (c == ':' || c == '/')
            break;
        if (c == '.')
            ++dots;
        else if (!IsAsciiAlnum(c) && c != '-')
            return false;
    }
    return dots > 0 && dots != examined;
}

bool isLocalAddress(const std::string& host)
{
    // Text that is no address becomes 0, which lies in none of the networks.
    const std::uint32_t address = platform::ParseIPv4(host).value_or(0);
    return std::any_of(std::begin(kLocalNetworks), std::end(kLocalNetworks),
                       [&](const Network& network) { return (address & network.mask) == network.address; });
}

} // namespace ap::url
