#pragma once

#include "velmar/binding.h"

#include <cstdint>

namespace anti_phishing_facade {

// By the host's clock; 0 when that reads 0.
inline std::uint32_t UnixSecondsNow() noexcept
{
    const velmar::host_time_t now = velmar::HostTime();
    if (now == 0)
        return 0;
    return static_cast<std::uint32_t>((now - velmar::kHostTimeAtUnixEpoch) / velmar::kHostTimePerSecond);
}

} // namespace anti_phishing_facade
