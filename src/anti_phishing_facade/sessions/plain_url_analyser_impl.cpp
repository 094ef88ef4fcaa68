#include "anti_phishing_facade/sessions/plain_url_analyser_impl.h"

#include "anti_phishing_facade/cloud/service_calls.h"
#include "uxa/rtl/checked_result.h"

namespace anti_phishing_facade {

using namespace internal;

void PlainUrlAnalyserImpl::Create(IPlainUrlAnalyzer** analyzer, const PlainUrlAnalyserInitParams& params)
{
    auto created = CreateInstance<PlainUrlAnalyserImpl>(params.locator);
    created->Init(params);
    *analyzer = created.detach();
}

void PlainUrlAnalyserImpl::Init(const PlainUrlAnalyserInitParams& params)
{
    InitBase(params, params.webNetStat != nullptr);
    m_verdictApprover = Required(params.verdictApprover, "verdictApprover");
    m_verdictContextUrlProvider = Required(params.verdictContextUrlProvider, "verdictContextUrlProvider");
    m_webNetStat = webnetstat::QueryWebNetStat2(params.webNetStat.get());
    m_cloudTimeoutMs = params.cloudTimeoutMs;
    if (const PlainUrlRequestInfo* request = params.request)
        m_requester = Requester{request->referer, request->hostIp, request->client, request->pid};
}

uxa::result_t PlainUrlAnalyserImpl::GetVerdict(const char* url, Verdict* verdict)
{
    if (!verdict)
        return uxa::kInvalidArgument;
    return Guarded("GetVerdict", [&] {
        const Verdict found = Judge(url);
        *verdict = found.detected ? ApproveFinalVerdict(url, found) : found;
    });
}

uxa::result_t PlainUrlAnalyserImpl::GetVerdictEx(const char* url, Verdict* verdict,
                                                 uxa::string_t* verdictContextUrl)
{
    if (!verdictContextUrl)
        return uxa::kInvalidArgument;
    if (const uxa::result_t result = GetVerdict(url, verdict); uxa::Failed(result) || !verdict->detected)
        return result;
    return Guarded("GetVerdictEx", [&] {
        if (!url)
            throw std::invalid_argument("invalid argument: url");
        const uxa::string_t detectedUrl(url);
        uxa::RequireSuccessHex(
            m_verdictContextUrlProvider->CreateVerdictContextUrl(&detectedUrl, verdictContextUrl),
            "CreateVerdictContextUrl fail: ");
    });
}

Verdict PlainUrlAnalyserImpl::Judge(const char* url) const
{
    switch (CheckWithDeterministicAnalyzer(url)) {
    case DeterministicVerdict::Trusted:
        return {};
    case DeterministicVerdict::Phishing:
        SendDeterministicStatistics(url);
        return Verdict(DetectSource::Deterministic);
    default:
        return CloudEnabled() && CheckWithCloudAnalyzer(url) ? Verdict(DetectSource::Cloud) : Verdict();
    }
}

DeterministicVerdict PlainUrlAnalyserImpl::CheckWithDeterministicAnalyzer(const char* url) const
{
    auto result = DeterministicVerdict::Unknown;
    uxa::Require(uxa::Succeeded(m_deterministicAnalyzer->GetVerdict(url, &result)),
                 "deterministicAnalyzer GetVerdict fail");
    TraceDetail("PlainUrlAnalyserImpl::CheckWithDeterministicAnalyzer", " url = ", url,
                ", phishing = ", result == DeterministicVerdict::Phishing);
    return result;
}

bool PlainUrlAnalyserImpl::CheckWithCloudAnalyzer(const char* url) const
{
    if (!m_requester || m_requester->client != ClientType::Web)
        return WaitForCloud(url);
    if (GetCachedVerdict(url))
        return true;
    // A browser is not kept waiting. The answer goes into the cache, for the page that it is about to load.
    CreateAutoCloudUrlAnalyzer(url);
    return false;
}

bool PlainUrlAnalyserImpl::GetCachedVerdict(const char* url) const
{
    return webnetstat::IsPhishing(LookUpInCache(url));
}

bool PlainUrlAnalyserImpl::WaitForCloud(const char* url) const
{
    const auto analyzer = CreateAutoCloudUrlAnalyzer(url);
    bool phishing = false;
    const uxa::result_t result = analyzer->WaitForFinish(&phishing);
    if (result == uxa::kOperationTimeout) {
        uxa::Trace(Tracer(), uxa::kTraceNotice, "Wait for cloud result has finished by timeout.",
                   " URL: ", url);
        return false;
    }
    uxa::RequireSuccess(result, "Wait for event fail: ");
    TraceDetail("PlainUrlAnalyserImpl::CheckWithCloudAnalyzer", " url = ", url, ", phishing = ", phishing);
    return phishing;
}

uxa::objptr_t<AutoCloudUrlAnalyzer> PlainUrlAnalyserImpl::CreateAutoCloudUrlAnalyzer(const char* url) const
{
    return AutoCloudUrlAnalyzer::Create(Locator(), url, m_webNetStat.get(), m_cloudTimeoutMs);
}

Verdict PlainUrlAnalyserImpl::ApproveFinalVerdict(const char* url, Verdict verdict) const
{
    return Approve(*m_verdictApprover, url, verdict);
}

} // namespace anti_phishing_facade
