/*
 * Holds one listener reference for a whole batch of look-ups, from the first increase to the
 * matching last decrease.
 */
#include "anti_phishing_facade/cloud/analyzing_context.h"

#include "uxa/rtl/checked_result.h"

namespace anti_phishing_facade::internal {

std::uint32_t AnalyzingContext::IncreasePendingCount()
{
    if (++m_pendingCount == 1)
        m_heldListener = &m_listener;
    return m_pendingCount;
}

std::uint32_t AnalyzingContext::DecreasePendingCount()
{
    uxa::Require(m_pendingCount != 0, "pendingCount is already 0");
    const std::uint32_t count = --m_pendingCount;
    // Dropping the reference may end the listener and what it owns, so the result comes from the
    // local copy.
    if (count == 0)
        m_heldListener.reset();
    return count;
}

uxa::objptr_t<ICloudUrlAnalyzerListener> AnalyzingContext::GetListener() const
{
    uxa::Require(m_heldListener != nullptr, "AnalyzingContext: Listener not exists");
    return m_heldListener;
}

} // namespace anti_phishing_facade::internal
