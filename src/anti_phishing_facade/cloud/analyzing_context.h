#pragma once

#include "anti_phishing_facade/cloud/cloud_url_analyzer_listener.h"
#include "uxa/rtl/objptr.h"

#include <cstdint>

namespace anti_phishing_facade::internal {

// Counts outstanding look-ups, and keeps the listener alive while there are any. The listener owns the
// analyzer, so a reference held for longer would be a cycle.
//
// One thread at a time.
class AnalyzingContext
{
public:
    explicit AnalyzingContext(ICloudUrlAnalyzerListener& listener) noexcept : m_listener(listener) {}

    // Both return the new count.
    std::uint32_t IncreasePendingCount();
    std::uint32_t DecreasePendingCount();

    // Throws when nothing is outstanding.
    uxa::objptr_t<ICloudUrlAnalyzerListener> GetListener() const;

private:
    ICloudUrlAnalyzerListener& m_listener;
    uxa::objptr_t<ICloudUrlAnalyzerListener> m_heldListener;
    std::uint32_t m_pendingCount = 0;
};

} // namespace anti_phishing_facade::internal
