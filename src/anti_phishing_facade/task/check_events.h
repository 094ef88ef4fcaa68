#pragma once

#include "anti_phishing_facade/task/url_answer_cache.h"
#include "anti_phishing_facade/task/url_hasher.h"
#include "velmar/records/url_filtering.h"
#include "velmar/task.h"

// What the task tells and asks about a check request. Each goes to the requester, or without one to the task
// itself, and throws when its record cannot be built.
namespace anti_phishing_facade {

enum class RequestOutcome
{
    Undecided,
    Deny,
    Allow,
};

uxa::result_t SendDetectEvent(velmar::cTask& task, const velmar::cUrlFilteringRequest& request,
                              UrlHasher& hasher);

uxa::result_t SendReportEvent(velmar::cTask& task, const velmar::cUrlFilteringRequest& request,
                              RequestOutcome outcome);

// Whether the user allows the URL. The user is not asked when the cache has the answer.
bool AskUserAboutUrl(velmar::cTask& task, const velmar::cUrlFilteringRequest& request,
                     UrlAnswerCache& answers);

} // namespace anti_phishing_facade
