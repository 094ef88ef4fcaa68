#pragma once

#include "anti_phishing_facade/back_calls.h"
#include "anti_phishing_facade/task/shared_use.h"
#include "anti_phishing_facade/task/task_statistics.h"
#include "velmar/records/url_filtering.h"
#include "velmar/task.h"

#include <cstdint>

namespace anti_phishing_facade {

// The host and the framework number three failures differently.
uxa::result_t MapUrlFilterError(uxa::result_t hostResult) noexcept;
uxa::result_t MapResultToHost(uxa::result_t result) noexcept;

// The host's list of phishing and trusted URLs.
//
// Acquire comes first; from then on any thread may call.
class UrlFilterService final : SharedUse
{
public:
    UrlFilterService(velmar::cTask& task, TaskStatistics& statistics) : m_task(task), m_statistics(statistics)
    {}

    uxa::result_t Acquire(velmar::cTaskManager& manager);
    // New calls fail from now on. One in progress keeps the service until it ends.
    uxa::result_t Release() noexcept { return Close(); }

    // A failure leaves `verdict` as it was; `reason` may be null. Throws when the request cannot be built.
    uxa::result_t GetVerdictDeterministic(const char* url, internal::DeterministicVerdict& verdict,
                                          velmar::FilterReason* reason);

    // Tells the filter that the user lets the process have the URL. Failures are only traced.
    void Allow(const velmar::HostWideString& url, std::uint32_t pid) noexcept;

private:
    uxa::result_t GiveBack() noexcept override;

    internal::DeterministicVerdict CountVerdict(bool denied, velmar::FilterReason reason) noexcept;
    void AddUrlToTemporaryWhiteList(const velmar::HostWideString& url, std::uint32_t pid) noexcept;
    void UpdateWhiteStats(const velmar::HostWideString& url) noexcept;
    uxa::result_t AskAction(velmar::FilterAction action, const velmar::HostWideString& url,
                            std::uint32_t pid) noexcept;

    velmar::cTask& m_task;
    TaskStatistics& m_statistics;
    velmar::cTaskManager* m_manager = nullptr;
    velmar::cTask* m_service = nullptr;
};

} // namespace anti_phishing_facade
