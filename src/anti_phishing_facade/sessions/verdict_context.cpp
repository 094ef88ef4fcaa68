#include "anti_phishing_facade/sessions/verdict_context.h"

namespace anti_phishing_facade {

void VerdictContext::SetVerdict(Verdict verdict)
{
    const std::scoped_lock lock(m_lock);
    m_verdict = verdict;
    if (verdict.detected)
        m_finalVerdictReady.Set();
}

Verdict VerdictContext::GetVerdict() const
{
    const std::scoped_lock lock(m_lock);
    return m_verdict;
}

void VerdictContext::SetFinal(bool finished)
{
    const std::scoped_lock lock(m_lock);
    if (finished)
        m_finalVerdictReady.Set();
    else if (!m_verdict.detected)
        m_finalVerdictReady.Reset();
}

bool VerdictContext::WaitFinal(std::uint32_t timeoutMs)
{
    return m_finalVerdictReady.Wait(std::chrono::milliseconds(timeoutMs));
}

} // namespace anti_phishing_facade
