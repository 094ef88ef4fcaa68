#include "platform/ipv4.h"

#include <arpa/inet.h>

namespace platform {

std::optional<std::uint32_t> ParseIPv4(const std::string& text) noexcept
{
    in_addr address{};
    if (inet_aton(text.c_str(), &address) == 0)
        return std::nullopt;
    return ntohl(address.s_addr);
}

} // namespace platform
