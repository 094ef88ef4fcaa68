#pragma once

#include "anti_phishing_facade/verdict.h"
#include "platform/critical_section.h"
#include "platform/event.h"

#include <cstdint>

namespace anti_phishing_facade {

// A mail's verdict from the URL filter or the cloud. It is final while no look-up is outstanding, and for
// good once it is a detection.
//
// Any thread may call.
class VerdictContext
{
public:
    VerdictContext() { m_finalVerdictReady.Set(); }

    void SetVerdict(Verdict verdict);
    Verdict GetVerdict() const;
    bool IsDetected() const { return GetVerdict().detected != 0; }

    void SetFinal(bool finished);
    // False when the time ran out.
    [[nodiscard]] bool WaitFinal(std::uint32_t timeoutMs);

private:
    Verdict m_verdict;
    platform::ManualResetEvent m_finalVerdictReady;
    // Also covers the event's changes, so that a reset cannot undo the signal of a detection.
    mutable platform::CriticalSection m_lock;
};

} // namespace anti_phishing_facade
