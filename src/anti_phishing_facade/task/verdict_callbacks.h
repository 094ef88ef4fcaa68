#pragma once

#include "anti_phishing_facade/back_calls.h"
#include "anti_phishing_facade/task/url_filter_service.h"

#include <cstdint>

namespace anti_phishing_facade {

// The task's answers to its sessions; back_calls.h describes them. Nothing throws.
//
// Any thread may call.
class VerdictCallbacks
{
public:
    VerdictCallbacks(velmar::iObj& task, UrlFilterService& filter) : m_task(task), m_filter(filter) {}

    uxa::result_t GetVerdict(const char* url, internal::DeterministicVerdict* verdict);
    // Succeeds even when the host could not be told.
    uxa::result_t ProcessDetection(const uxa::string_t* url);
    uxa::result_t ApproveVerdict(const uxa::string_t* url, std::uint32_t pid,
                                 internal::DetectStatusType status, bool* approved);
    uxa::result_t CreateVerdictContextUrl(const uxa::string_t* url, uxa::string_t* contextUrl);

private:
    velmar::iObj& m_task;
    UrlFilterService& m_filter;
};

} // namespace anti_phishing_facade
