#include "anti_phishing_facade/task/url_filter_service.h"

#include "velmar/trace.h"

namespace anti_phishing_facade {
namespace {

using namespace velmar;
using internal::DeterministicVerdict;
using uxa::kTraceError;
using uxa::kTraceNotice;

constexpr struct
{
    result_t host;
    result_t framework;
} kSameFailures[] = {
    {kHostNotInitialized, kNotInitialized},
    {kHostNotFound, kNotFound},
    {kHostAlreadyExists, kAlreadyExists},
};

} // namespace

result_t MapUrlFilterError(result_t hostResult) noexcept
{
    for (const auto& failure : kSameFailures) {
        if (failure.host == hostResult)
            return failure.framework;
    }
    return hostResult;
}

result_t MapResultToHost(result_t result) noexcept
{
    for (const auto& failure : kSameFailures) {
        if (failure.framework == result)
            return failure.host;
    }
    return result;
}

result_t UrlFilterService::Acquire(cTaskManager& manager)
{
    const result_t result =
        manager.GetService(0, &m_task, kUrlFilterServiceName, &m_service, cTaskManager::kWaitForever);
    if (!m_service)
        return Succeeded(result) ? kNotFound : result;
    m_manager = &manager;
    Open();
    return result;
}

result_t UrlFilterService::GiveBack() noexcept
{
    const result_t result = m_manager->ReleaseTask(0, m_service);
    if (Failed(result))
        HostTrace<"ReleaseInternalServices: Can't release Antiphishing Service: %terr!">(&m_task, kTraceError,
                                                                                         result);
    return result;
}

result_t UrlFilterService::GetVerdictDeterministic(const char* url, DeterministicVerdict& verdict,
                                                   FilterReason* reason)
{
    if (!url || !*url) {
        HostTrace<"GetVerdictDeterministic: url is 0 or empty">(&m_task, kTraceError);
        return kInvalidArgument;
    }
    const Use use(*this);
    if (!use) {
        HostTrace<"AntiphishService is not set!">(&m_task, kTraceError);
        return kNotInitialized;
    }

    cUrlFilteringRequest request;
    request.url.Assign(url, CodePage::Host);
    HostTrace<"Request URLFLT: %s">(&m_task, kTraceNotice, url);
    const result_t result = m_service->sysSendMsg(kUrlFilterClass, kCheckUrl, request);
    HostTrace<"Request URLFLT [%s] result: %X (reason %X)">(&m_task, kTraceNotice, url, result,
                                                            request.reason);
    if (reason)
        *reason = request.reason;

    if (Failed(result) && result != kAccessDenied) {
        ++m_statistics.urlFilterFailures;
        HostTrace<"IsDeniedURL. URLFLT fail: %terr!">(&m_task, kTraceError, result);
        return MapUrlFilterError(result);
    }
    verdict = CountVerdict(result == kAccessDenied, request.reason);
    return kOk;
}

DeterministicVerdict UrlFilterService::CountVerdict(bool denied, FilterReason reason) noexcept
{
    if (denied) {
        HostTrace<"GetVerdictDeterministic --> PHISHING">(&m_task, kTraceNotice);
        ++m_statistics.phishingVerdicts;
        return DeterministicVerdict::Phishing;
    }
    if (reason == FilterReason::WhiteListed || reason == FilterReason::Trusted) {
        HostTrace<"GetVerdictDeterministic --> WHITE">(&m_task, kTraceNotice);
        ++m_statistics.trustedVerdicts;
        return DeterministicVerdict::Trusted;
    }
    HostTrace<"GetVerdictDeterministic --> UNKNOWN">(&m_task, kTraceNotice);
    return DeterministicVerdict::Unknown;
}

void UrlFilterService::Allow(const HostWideString& url, std::uint32_t pid) noexcept
{
    AddUrlToTemporaryWhiteList(url, pid);
    UpdateWhiteStats(url);
}

void UrlFilterService::AddUrlToTemporaryWhiteList(const HostWideString& url, std::uint32_t pid) noexcept
{
    HostTrace<"Add to white list: %S">(&m_task, kTraceNotice, url);
    if (const result_t result = AskAction(FilterAction::AddToTemporaryWhiteList, url, pid); Failed(result))
        HostTrace<"AddUrlToTemporaryWhiteList. AskAction fail: %terr">(&m_task, kTraceError, result);
}

void UrlFilterService::UpdateWhiteStats(const HostWideString& url) noexcept
{
    HostTrace<"Update white stats: %S">(&m_task, kTraceNotice, url);
    if (const result_t result = AskAction(FilterAction::UpdateWhiteStats, url, 0); Failed(result))
        HostTrace<"UpdateWhiteStats. AskAction fail: %terr">(&m_task, kTraceError, result);
}

result_t UrlFilterService::AskAction(FilterAction action, const HostWideString& url,
                                     std::uint32_t pid) noexcept
{
    const Use use(*this);
    if (!use)
        return kNotInitialized;
    return ResultOf([&] {
        cUrlFltAskAction request;
        request.action = action;
        request.url = url;
        request.pid = pid;
        return m_service->AskAction(kAskActionClass, &request);
    });
}

} // namespace anti_phishing_facade
