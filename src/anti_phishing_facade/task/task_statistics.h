#pragma once

#include "velmar/records/statistics.h"

#include <atomic>
#include <cstdint>

namespace anti_phishing_facade {

// Any thread may count and read. The counters are independent of each other, so they share no lock.
struct TaskStatistics
{
    velmar::cBwatchStatistics Read() const noexcept
    {
        velmar::cBwatchStatistics record;
        record.phishingVerdicts = phishingVerdicts;
        record.trustedVerdicts = trustedVerdicts;
        record.urlFilterFailures = urlFilterFailures;
        record.userDenials = userDenials;
        record.allowances = allowances;
        record.databaseUpdates = databaseUpdates;
        return record;
    }

    std::atomic<std::uint32_t> phishingVerdicts = 0;
    std::atomic<std::uint32_t> trustedVerdicts = 0;
    std::atomic<std::uint32_t> urlFilterFailures = 0;
    std::atomic<std::uint32_t> userDenials = 0;
    std::atomic<std::uint32_t> allowances = 0;
    std::atomic<std::uint32_t> databaseUpdates = 0;
};

} // namespace anti_phishing_facade
