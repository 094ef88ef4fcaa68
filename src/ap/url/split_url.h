#pragma once

#include <cstdint>
#include <string_view>

namespace ap::url {

// The components of a URL, as views into its text. One that is absent is empty.
struct ParsedUrl
{
    enum Flag : std::uint32_t
    {
        kHasScheme = 0x01,      // an optional scheme followed by ':'
        kSignInScheme = 0x02,   // '+' or '-' was read while trying for a scheme
        kHasUserinfo = 0x04,    // user information followed by '@'
        kHasPort = 0x08,        // ':' after the host
        kPortNotNumeric = 0x10, // the port holds more than digits
        kIpHost = 0x20,         // the host is an IPv4 address
        kExoticIp = 0x40,       // ... with an octal or hexadecimal part, or fewer than four
        kParseError = 0x80,
    };

    // `scheme` and `userinfo` hold what was read in trying for them, even when their ':' or '@' never came.
    std::string_view scheme;
    std::string_view authority;
    std::string_view userinfo;
    std::string_view host; // with the brackets of a bracketed literal
    std::string_view port;
    std::string_view rest; // path, query and fragment
    std::uint32_t slashCount = 0;
    std::uint32_t flags = 0;
};

// Every text splits. The result refers into `url`.
ParsedUrl SplitUrl(std::string_view url);

// Sets kIpHost and kExoticIp as the host deserves.
void ParseHostAsIP(ParsedUrl& parsed);

} // namespace ap::url
