#pragma once

#include "anti_phishing_facade/task/check_events.h"
#include "anti_phishing_facade/task/url_filter_service.h"

#include <atomic>

namespace anti_phishing_facade {

// Answers the host's own check-URL requests.
//
// Any thread may call.
class UrlChecker
{
public:
    UrlChecker(velmar::cTask& task, const std::atomic<velmar::cTaskManager*>& manager,
               UrlFilterService& filter, TaskStatistics& statistics)
        : m_task(task), m_manager(manager), m_filter(filter), m_statistics(statistics)
    {}

    UrlHasher& Hasher() noexcept { return m_hasher; }
    UrlAnswerCache& Answers() noexcept { return m_answers; }

    // kAccessDenied for a URL to block. Only an interactive request causes events.
    uxa::result_t ProcessRequest(velmar::cUrlFilteringRequest& request, bool interactive);

private:
    uxa::result_t Check(velmar::cUrlFilteringRequest& request, bool interactive);
    RequestOutcome DecideOnPhishing(const velmar::cUrlFilteringRequest& request, bool interactive);
    void RedirectIfUnattended(velmar::cUrlFilteringRequest& request);
    bool isInteractiveMode() const;

    // Everything after the filter's verdict runs under a guard of its own, so that a step that finds no
    // memory cannot turn a denial into a mere failure.
    template <class Step>
    uxa::result_t Guarded(Step&& step);

    velmar::cTask& m_task;
    const std::atomic<velmar::cTaskManager*>& m_manager;
    UrlFilterService& m_filter;
    TaskStatistics& m_statistics;
    UrlAnswerCache m_answers;
    UrlHasher m_hasher;
};

} // namespace anti_phishing_facade
