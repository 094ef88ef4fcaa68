#include "anti_phishing_facade/sessions/session_base.h"

#include "anti_phishing_facade/cloud/service_calls.h"
#include "anti_phishing_facade/sessions/detect_source.h"
#include "content_filtering/internal/helpers/process_info/extract_process_info.h"
#include "content_filtering/internal/helpers/service_locator/service_locator_socks.h"
#include "uxa/rtl/checked_result.h"

namespace anti_phishing_facade {

uxa::TraceStream& operator<<(uxa::TraceStream& stream, Verdict verdict)
{
    return stream << "detected= " << verdict.detected
                  << ", type= " << static_cast<std::uint8_t>(verdict.type);
}

SessionBase::SessionBase(uxa::IServiceLocator* locator, const char* className)
    : ObjectRootEx(cf::WithTracePrefix("CF\tBwX", locator).get()),
      m_className(className),
      m_dispatcher(Tracer())
{}

uxa::result_t SessionBase::TraceFailure(const char* text, uxa::result_t code) const
{
    uxa::Trace(Tracer(), uxa::kTraceError, text, " result code: ", code);
    return code;
}

bool SessionBase::HeuristicEnabled() const noexcept
{
    return m_mode == AnalysisMode::Heuristic || m_mode == AnalysisMode::Both;
}

bool SessionBase::CloudEnabled() const noexcept
{
    return m_mode == AnalysisMode::Cloud || m_mode == AnalysisMode::Both;
}

webnetstat::WebNetStatURLInfo SessionBase::LookUpInCache(const uxa::string_t& url) const
{
    webnetstat::WebNetStatURLRequest request;
    request.url = url;
    webnetstat::WebNetStatURLInfo info;
    uxa::RequireSuccess(webnetstat::CheckCache(m_webNetStat.get(), request, info),
                        "WebNetStat CheckCache fail: ");
    return info;
}

Verdict SessionBase::Approve(internal::IVerdictApprover& approver, const uxa::string_t& url,
                             Verdict verdict) const
{
    Guarded("ApproveFinalVerdict", [&] {
        TraceDetail(m_className, "::ApproveFinalVerdict", " url = ", url.view(), " ...");
        bool approved = true;
        uxa::RequireSuccess(approver.ApproveVerdict(&url, m_requester ? m_requester->pid : 0,
                                                    DetectSourceTypeFromDetectSource(verdict.type),
                                                    &approved),
                            "ApproveVerdict fail: ");
        TraceDetail(m_className, "::ApproveFinalVerdict", " url = ", url.view(), ", approved= ", approved);
        if (!approved)
            verdict = Verdict();
    });
    return verdict;
}

void SessionBase::SendDeterministicStatistics(const char* url) const
{
    if (!m_requester)
        return;
    constexpr const char* kOperation = "SendDeterministicStatistics";
    Guarded(kOperation, [&] {
        if (!url || !*url)
            throw std::invalid_argument("url is null");
        webnetstat::DeterministicAntiPhishingStat record;
        record.url = url;
        record.referer = m_requester->referer;
        record.hostIp = m_requester->hostIp;
        record.client = static_cast<std::uint8_t>(m_requester->client);
        AssignApplicationInfo(kOperation, record.application);

        TraceDetail(m_className, "::", kOperation, " url = ", url);
        const uxa::result_t result =
            webnetstat::SendAsyncRequest(m_webNetStat.get(), uxa::MakeSerObjRef(record));
        if (uxa::Failed(result))
            OnDeterministicStatisticsRefused(result);
    });
}

void SessionBase::OnDeterministicStatisticsRefused(uxa::result_t code) const
{
    TraceFailure("webnetstat::SendAsyncRequest fail", code);
}

void SessionBase::AssignApplicationInfo(const char* operation, webnetstat::ApplicationInfo& application) const
{
    const uxa::result_t result =
        cf::TryExtractProcessInfo(m_requester->pid, Locator(), application, m_dispatcher);
    if (uxa::Failed(result))
        uxa::Trace(Tracer(), uxa::kTraceNotice, m_className, "::", operation,
                   ": Couldn't extract process info for PID = ", m_requester->pid, ", res: ", result);
}

} // namespace anti_phishing_facade
