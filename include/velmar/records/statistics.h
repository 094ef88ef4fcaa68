#pragma once

#include "velmar/serializable.h"

#include <array>
#include <cstdint>

// The order of the fields is part of the contract. The reserved ones are the host's, and are only carried.
namespace velmar {

struct cTaskStatistics : Record<cTaskStatistics, 0x160200, 24>
{
    std::array<std::uint32_t, 4> taskReserved = {0, 0, 0xFFFFFFFF, 0xFFFFFFFF};
};

struct cBwatchStatistics : Record<cBwatchStatistics, 0xFB86000, 56, cTaskStatistics>
{
    std::uint32_t phishingVerdicts = 0;
    std::uint32_t trustedVerdicts = 0;
    std::uint32_t urlFilterFailures = 0;
    std::uint32_t userDenials = 0;
    std::uint32_t allowances = 0;
    std::array<std::uint32_t, 2> reserved = {};
    std::uint32_t databaseUpdates = 0;
};

} // namespace velmar
