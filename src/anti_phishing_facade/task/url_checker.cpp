#include "anti_phishing_facade/task/url_checker.h"

#include "anti_phishing_facade/task/custom_url.h"
#include "anti_phishing_facade/task/host_guarded.h"
#include "anti_phishing_facade/task/narrow_text.h"

namespace anti_phishing_facade {

using namespace velmar;
using internal::DeterministicVerdict;
using uxa::kTraceNotice;

template <class Step>
result_t UrlChecker::Guarded(Step&& step)
{
    return HostGuarded<"ProcessRequest exception: %s">(m_task, kUnexpected, step);
}

result_t UrlChecker::ProcessRequest(cUrlFilteringRequest& request, bool interactive)
{
    HostTrace<"ProcessRequest (cBwatchCheckURL): start %S">(&m_task, kTraceNotice, request.url);
    return Guarded([&] { return Check(request, interactive); });
}

result_t UrlChecker::Check(cUrlFilteringRequest& request, bool interactive)
{
    const NarrowText url(request.url, CodePage::Host);
    auto verdict = DeterministicVerdict::Unknown;
    if (const result_t asked = m_filter.GetVerdictDeterministic(url.c_str(), verdict, &request.reason);
        Failed(asked))
        return MapResultToHost(asked);

    const bool whiteListed =
        verdict == DeterministicVerdict::Trusted && request.reason == FilterReason::WhiteListed;
    RequestOutcome outcome = whiteListed ? RequestOutcome::Allow : RequestOutcome::Undecided;
    if (verdict == DeterministicVerdict::Phishing)
        outcome = DecideOnPhishing(request, interactive);

    if (interactive && !whiteListed)
        Guarded([&] { SendReportEvent(m_task, request, outcome); });
    if (outcome == RequestOutcome::Deny)
        RedirectIfUnattended(request);

    const result_t result = outcome == RequestOutcome::Deny ? kAccessDenied : kOk;
    HostTrace<"ProcessRequest return: %terr (reason %d)">(&m_task, kTraceNotice, result, request.reason);
    return result;
}

RequestOutcome UrlChecker::DecideOnPhishing(const cUrlFilteringRequest& request, bool interactive)
{
    if (interactive)
        Guarded([&] { SendDetectEvent(m_task, request, m_hasher); });

    if (request.askMode == AskMode::Allow) {
        ++m_statistics.allowances;
        return RequestOutcome::Allow;
    }
    if (request.askMode != AskMode::AskUser)
        return RequestOutcome::Deny;

    bool allowed = false;
    Guarded([&] { allowed = AskUserAboutUrl(m_task, request, m_answers); });
    if (!allowed) {
        ++m_statistics.userDenials;
        return RequestOutcome::Deny;
    }
    ++m_statistics.allowances;
    m_filter.Allow(request.url, request.pid);
    return RequestOutcome::Allow;
}

void UrlChecker::RedirectIfUnattended(cUrlFilteringRequest& request)
{
    const bool attended = isInteractiveMode();
    HostTrace<"If we need redirect... Interactive=%d">(&m_task, kTraceNotice, attended);
    if (!attended)
        Guarded([&] { SetRedirectParams(m_task, request); });
}

bool UrlChecker::isInteractiveMode() const
{
    cTaskManager* const manager = m_manager;
    if (!manager)
        return false;
    std::uint8_t mode = 0;
    const result_t result =
        manager->sysSendMsg(kProductModeClass, kIsInteractiveMode, nullptr, &mode, sizeof(mode));
    const bool interactive = Succeeded(result) && mode != 0;
    HostTrace<"isInteractiveMode: %d (%terr)">(&m_task, uxa::kTraceInfo, interactive, result);
    return interactive;
}

} // namespace anti_phishing_facade
