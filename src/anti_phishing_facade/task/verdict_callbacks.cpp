#include "anti_phishing_facade/task/verdict_callbacks.h"

#include "anti_phishing_facade/sessions/detect_source.h"
#include "anti_phishing_facade/task/custom_url.h"
#include "anti_phishing_facade/task/host_guarded.h"
#include "anti_phishing_facade/task/narrow_text.h"
#include "uxa/rtl/checked_result.h"
#include "velmar/records/detections.h"

namespace anti_phishing_facade {

using namespace velmar;
using uxa::kTraceNotice;

result_t VerdictCallbacks::GetVerdict(const char* url, internal::DeterministicVerdict* verdict)
{
    if (!verdict)
        return kInvalidArgument;
    return HostGuarded<"CBaitwatch::GetVerdict exception: %s">(
        m_task, kUnspecifiedError, [&] { return m_filter.GetVerdictDeterministic(url, *verdict, nullptr); });
}

result_t VerdictCallbacks::ProcessDetection(const uxa::string_t* url)
{
    if (!url || url->empty())
        return kInvalidArgument;
    return HostGuarded<"CBaitwatch::ProcessDetection fail: %s">(m_task, kOk, [&] {
        cBwatchLateDetection detection;
        detection.detectedUrl.Assign(url->view(), CodePage::Client);
        uxa::Require(Succeeded(m_task.sysSendMsg(kAskActionClass, kNoMessageId, detection)),
                     "sysSendMsg fail");
    });
}

result_t VerdictCallbacks::ApproveVerdict(const uxa::string_t* url, std::uint32_t pid,
                                          internal::DetectStatusType status, bool* approved)
{
    if (!url || !approved)
        return kInvalidArgument;
    HostTrace<"ApproveVerdict start: url=%s  PID=%d  detectStatus=%d">(&m_task, kTraceNotice, *url, pid,
                                                                       status);
    return HostGuarded<"ApproveVerdict: exc: %s">(m_task, kUnspecifiedError, [&] {
        const HostWideString wideUrl(url->view(), CodePage::Host);
        cBwatchPhishingDetect detect;
        detect.url = wideUrl;
        detect.pid = pid;
        detect.status = HostDetectStatusFromDetectStatusType(status);
        uxa::RequireSuccess(m_task.sysSendMsg(kApproveDetectClass, kNoMessageId, detect),
                            "sysSendMsg fail: ");

        *approved = detect.answer == cBwatchPhishingDetect::kApproved;
        HostTrace<"ApproveVerdict: %d">(&m_task, kTraceNotice, *approved);
        if (!*approved)
            m_filter.Allow(wideUrl, pid);
    });
}

result_t VerdictCallbacks::CreateVerdictContextUrl(const uxa::string_t* url, uxa::string_t* contextUrl)
{
    if (!url || !contextUrl)
        return kInvalidArgument;
    return HostGuarded<"CreateVerdictContextUrl: exc: %s">(m_task, kUnspecifiedError, [&] {
        *contextUrl = NarrowText(GenerateVerdictContextUrl(m_task, *url), CodePage::Client).view();
    });
}

} // namespace anti_phishing_facade
