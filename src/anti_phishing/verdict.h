#pragma once

#include "uxa/rtl/string.h"

#include <cstdint>

namespace anti_phishing {

struct Verdict
{
    std::uint8_t phishingDetected = 0;
    // The engine never confirms a verdict.
    std::uint8_t confirmedVerdict = 0;
};

struct HeuristicVerdictInfo
{
    // The detection is not to be reported unless silent ones are asked for.
    bool silent = false;
    // 2, 1 or 0 for protection level 1, 2 or 3.
    std::uint8_t confidence = 0;
    float weight = 0;
    // The imitated organisation's name, a blank and its id; empty when none is known.
    uxa::string_t target;
    std::int64_t dbstamp = 0;
};

} // namespace anti_phishing
