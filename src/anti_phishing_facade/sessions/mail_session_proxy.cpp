/*
 * Judges a mail from parts that arrive in separate calls. URLs and the domain of the origin
 * address go to the URL filter, then to a cloud look-up that answers later, and then to the
 * engine; text and images go to the engine alone. Cloud answers come back through AnalyzingUrlDone
 * and AnalyzingFinished, perhaps on another thread, and meet the callers in m_context. GetVerdict
 * takes a stored detection first, then the engine's, and then waits for the cloud. Heuristic
 * statistics are sent once, when the engine has detected something and the cloud has finished,
 * whichever comes last.
 */
#include "anti_phishing_facade/sessions/mail_session_proxy.h"

#include "anti_phishing_facade/cloud/service_calls.h"
#include "anti_phishing_facade/sessions/utf8_stream.h"
#include "ap/ascii.h"
#include "uxa/rtl/checked_result.h"

#include <algorithm>

namespace anti_phishing_facade {

using namespace internal;

namespace {

constexpr const char* kSendFailedText = "SendAsyncRequest fail: ";

} // namespace

std::string_view ExtractMailDomain(std::string_view address) noexcept
{
    const std::size_t at = address.rfind('@');
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = address.substr(at + 1);
    const auto inHostName = [](char c) { return ap::IsAsciiAlnum(c) || c == '-' || c == '.'; };
    return {rest.begin(), std::ranges::find_if_not(rest, inHostName)};
}

void MailSessionProxy::Create(IMailSession** session, const MailSessionInitParams& params)
{
    auto created = CreateInstance<MailSessionProxy>(params.locator);
    // The session is itself the listener of its analyzer, so it has to exist before the analyzer
    // is made, and Init takes the analyzer as an argument.
    created->Init(params, CloudUrlAnalyzer::Create(params.locator, params.webNetStat.get(), created.get()));
    *session = created.detach();
}

void MailSessionProxy::Init(const MailSessionInitParams& params,
                            uxa::objptr_t<CloudUrlAnalyzer> cloudAnalyzer)
{
    InitBase(params, params.heuristicSession != nullptr);
    m_cloudAnalyzer = std::move(cloudAnalyzer);
    m_heuristicSession = params.heuristicSession;
    m_temporaryIoFactory = params.temporaryIoFactory;
    m_cloudTimeoutMs = params.cloudTimeoutMs;
    m_ignoreSilent = params.ignoreSilent;
    // The empty first field is the referer, which a mail does not have.
    if (const MailRequestInfo* request = params.request)
        m_requester = Requester{{}, request->hostIp, ClientType::Mail, request->pid};
}

uxa::result_t MailSessionProxy::AddText(const char* charset, uxa::IIO* text)
{
    return Guarded("AddText", [&] {
        if (!WantsContent())
            return uxa::kOk;
        // The converted stream is a temporary that this statement holds until the engine's AddText
        // returns.
        return m_heuristicSession->AddText(CreateUtf8IIO(text, m_temporaryIoFactory.get(), charset).get());
    });
}

uxa::result_t MailSessionProxy::AddImage(uxa::IIO* image)
{
    return Guarded("AddImage",
                   [&] { return WantsContent() ? m_heuristicSession->AddImage(image) : uxa::kOk; });
}

uxa::result_t MailSessionProxy::AddUrl(const char* url)
{
    return Guarded("AddUrl", [&] {
        if (!url || !*url)
            throw std::invalid_argument("MailSessionProxy::AddUrl: url is incorrect");
        if (m_context.IsDetected())
            return uxa::kOk;
        // A value means the operation is over, with success after a detection; no value means that
        // the engine is next.
        if (const auto result = CheckReputation("MailSessionProxy::AddUrl", url))
            return *result;
        if (!HeuristicEnabled())
            return uxa::kOk;

        // The engine sets this for the URL. Such a URL is kept out of m_agregator, and so out of
        // the URLs of the heuristic statistics.
        bool isOrganisation = false;
        if (const uxa::result_t result = m_heuristicSession->AddUrl(url, &isOrganisation);
            uxa::Failed(result))
            return TraceFailure("m_heuristicSession->AddUrl fail", result);
        if (!isOrganisation)
            m_agregator.AddUrl(url);
        return uxa::kOk;
    });
}

uxa::result_t MailSessionProxy::SetObjectOrigin(const char* address)
{
    return Guarded("SetObjectOrigin", [&] {
        if (!address || !*address)
            throw std::invalid_argument("MailSessionProxy::SetObjectOrigin: address is incorrect");
        if (m_context.IsDetected())
            return uxa::kOk;
        // An address without a domain skips the filter and the cloud, but the engine still gets
        // the address in full.
        if (const std::string domain(ExtractMailDomain(address)); !domain.empty()) {
            if (const auto result = CheckReputation("MailSessionProxy::SetObjectOrigin", domain.c_str()))
                return *result;
        }
        return HeuristicEnabled() ? m_heuristicSession->SetObjectOrigin(address) : uxa::kOk;
    });
}

uxa::result_t MailSessionProxy::GetVerdict(Verdict* verdict)
{
    if (!verdict)
        return uxa::kInvalidArgument;
    return Guarded("GetVerdict", [&] {
        // A cloud detection that has already arrived ends the call here too, without asking the
        // engine.
        if (m_context.IsDetected()) {
            TraceDetail("MailSessionProxy::GetVerdict. Deterministic Phishing");
            *verdict = m_context.GetVerdict();
            return uxa::kOk;
        }

        bool reportable = false;
        if (const uxa::result_t result = CheckWithHeuristicAnalyzer(reportable); uxa::Failed(result))
            return TraceFailure("HeuristicSession->GetVerdict fail", result);
        // A silent detection is not reported and falls through to the wait for the cloud. A
        // reportable one is returned without being stored in m_context, so a later call asks the
        // engine again.
        if (reportable) {
            TraceDetail("MailSessionProxy::GetVerdict. Heuristic Phishing");
            *verdict = Verdict(DetectSource::Heuristic);
            return uxa::kOk;
        }

        // A timeout is not a failure: the caller gets the verdict as it stands, and a detection
        // that arrives later shows in the next call.
        if (!m_context.WaitFinal(m_cloudTimeoutMs))
            uxa::Trace(Tracer(), uxa::kTraceNotice,
                       "MailSessionProxy::GetVerdict. Cloud timeout has expired: ", m_cloudTimeoutMs);
        *verdict = m_context.GetVerdict();
        return uxa::kOk;
    });
}

void MailSessionProxy::AnalyzingUrlDone(const CloudUrlResult& result)
{
    TraceDetail("MailSessionProxy::AnalyzingUrlDone", " url = ", result.url.view(),
                ", detect = ", result.phishing);
    if (!result.phishing)
        return;
    // First, so that a failure of the statistics cannot lose the detection.
    m_context.SetVerdict(Verdict(DetectSource::Cloud));
    m_agregator.MarkAsSkipped(result.url);
}

void MailSessionProxy::AnalyzingFinished(bool finished)
{
    m_context.SetFinal(finished);
    // Raised before m_heuristicTaken is read, while CheckWithHeuristicAnalyzer raises its flag
    // before it reads this one. So the later of the two sees both flags and sends; reading first
    // could let both sides miss.
    m_cloudFinished = finished;
    if (finished && m_heuristicTaken)
        SendHeuristicStatisticOnce();
}

bool MailSessionProxy::WantsContent() const
{
    return !m_context.IsDetected() && HeuristicEnabled();
}

// Asks the URL filter and starts a cloud look-up. A detection or a failure ends the operation with the result
// given; without one the engine has its turn.
std::optional<uxa::result_t> MailSessionProxy::CheckReputation(const char* operation, const char* url)
{
    // A hit in the filter returns a value, so the cloud and the engine are not asked about this
    // URL.
    if (CheckWithDeterministicAnalyzer(url)) {
        TraceDetail(operation, ". Phishing(database): ", url);
        return uxa::kOk;
    }
    if (CloudEnabled()) {
        // Success means that the look-up was started, not that the URL is harmless; the answer
        // goes to AnalyzingUrlDone.
        if (const uxa::result_t result = m_cloudAnalyzer->AnalyzeUrl(url); uxa::Failed(result))
            return TraceFailure("CloudUrlAnalyzer->AnalyzeUrl fail", result);
    }
    return std::nullopt;
}

// A trusted URL says nothing about the rest of the mail.
bool MailSessionProxy::CheckWithDeterministicAnalyzer(const char* url)
{
    auto result = DeterministicVerdict::Unknown;
    uxa::RequireSuccess(m_deterministicAnalyzer->GetVerdict(url, &result),
                        "MailSessionProxy::DeterministicAnalyze GetVerdict fail: ");
    const bool phishing = result == DeterministicVerdict::Phishing;
    TraceDetail("MailSessionProxy::CheckWithDeterministicAnalyzer", " url= ", url, ", detect = ", phishing);
    if (phishing) {
        // Stored before the statistics, whose refusal throws, so the detection stands even if the
        // call fails.
        m_context.SetVerdict(Verdict(DetectSource::Deterministic));
        SendDeterministicStatistics(url);
    }
    return phishing;
}

// Writes reportable just when the engine has detected something, so the caller must set it to
// false beforehand. Success with false means no detection, a silent one, or no engine.
uxa::result_t MailSessionProxy::CheckWithHeuristicAnalyzer(bool& reportable)
{
    if (!HeuristicEnabled())
        return uxa::kOk;
    anti_phishing::Verdict verdict;
    if (const uxa::result_t result = m_heuristicSession->GetVerdict(&verdict);
        uxa::Failed(result) || !verdict.phishingDetected)
        return result;
    anti_phishing::HeuristicVerdictInfo info;
    if (const uxa::result_t result = m_heuristicSession->GetHeuristicVerdictInfo(&info); uxa::Failed(result))
        return result;

    // Read before info is moved from. The info is then stored before m_heuristicTaken is raised,
    // because the cloud's thread may use it as soon as it sees the flag.
    reportable = !info.silent || m_ignoreSilent;
    *m_heuristicInfo.Lock() = std::move(info);
    m_heuristicTaken = true;
    if (m_cloudFinished)
        SendHeuristicStatisticOnce();
    return uxa::kOk;
}

void MailSessionProxy::OnDeterministicStatisticsRefused(uxa::result_t code) const
{
    // A refusal becomes an exception here.
    uxa::RequireSuccess(code, kSendFailedText);
}

void MailSessionProxy::SendHeuristicStatisticOnce()
{
    // The exchange lets one caller through when both sides arrive together. It also counts as sent
    // when there is no requester, no URL or a failed send, so there is no second attempt.
    if (m_statisticsSent.exchange(true) || !m_requester)
        return;
    // A failure ends here, and the verdict being given is not affected.
    Guarded("SendHeuristicStatisticOnce", [&] {
        auto record = PrepareHeuristicStatistics();
        if (record.urls.empty()) {
            TraceDetail("MailSessionProxy::SendHeuristicStatisticOnce", ": heuristicStat.urls is empty");
            return;
        }
        TraceDetail("MailSessionProxy::SendHeuristicStatisticOnce");
        uxa::RequireSuccess(webnetstat::SendAsyncRequest(m_webNetStat.get(), uxa::MakeSerObjRef(record)),
                            kSendFailedText);
    });
}

webnetstat::MailHeuristicAntiPhishingStat MailSessionProxy::PrepareHeuristicStatistics()
{
    // Copied, so that the lock is not held while the record is filled.
    const anti_phishing::HeuristicVerdictInfo info = *m_heuristicInfo.Lock();
    webnetstat::MailHeuristicAntiPhishingStat record;
    DescribeDetection(record, info);
    record.urls = m_agregator.Collect();
    return record;
}

} // namespace anti_phishing_facade
