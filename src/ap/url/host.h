#pragma once

#include <string>
#include <string_view>

// Quick looks at host names that need no full split. The views returned refer into the argument.
namespace ap::url {

std::string_view hostOfUrl(std::string_view url);

// "user@host:port" gives "host".
std::string_view stripUserAndPort(std::string_view authority);

// Whether the text, up to its first ':' or '/', reads like a host name with a dot in it.
bool isDottedHost(std::string_view text);

// Whether the host is an IPv4 address, in any form that resolvers accept, of a private network.
bool isLocalAddress(const std::string& host);

} // namespace ap::url
