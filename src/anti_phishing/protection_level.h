#pragma once

#include <cstdint>

namespace anti_phishing {

enum ProtectionLevel : std::uint32_t
{
    kLevelSimple = 1,
    kLevelMiddle = 2,
    kLevelNeural = 3,
};

// The confidence that chooses the scoring of a level. Throws std::runtime_error for any other number.
std::uint32_t GetConfidence(std::uint32_t protectionLevel);

} // namespace anti_phishing
