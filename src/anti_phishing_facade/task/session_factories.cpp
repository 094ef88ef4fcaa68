#include "anti_phishing_facade/task/session_factories.h"

#include "anti_phishing_facade/sessions/http_session_proxy.h"
#include "anti_phishing_facade/sessions/mail_session_proxy.h"
#include "anti_phishing_facade/sessions/plain_url_analyser_impl.h"
#include "anti_phishing_facade/task/host_guarded.h"
#include "uxa/rtl/checked_result.h"

namespace anti_phishing_facade {
namespace {

using namespace velmar;
using uxa::kTraceError;

// `face` is null when the object does not answer for it.
template <class I, class Source>
void Query(const uxa::objptr_t<Source>& object, uxa::objptr_t<I>& face)
{
    face = uxa::QueryInterface<I>(object.get());
}

} // namespace

template <TraceFormat OnException, class Session, class Params, class Interface, class Complete>
result_t SessionFactories::Open(Interface** session, const char* withoutProxy, Complete complete)
{
    if (!session || *session)
        return kInvalidArgument;
    return HostGuarded<OnException>(m_task, kUnspecifiedError, [&] {
        if (!m_engine.EnsureHeuristicEngine(m_services.locator.get()))
            return kUnspecifiedError;

        Params params;
        params.locator = m_services.locator.get();
        params.clientProxy = m_proxyConnector.GetProxyObject();
        uxa::Require(params.clientProxy != nullptr, withoutProxy);
        Query(params.clientProxy, params.deterministicAnalyzer);
        if (const result_t result = complete(params); Failed(result))
            return result;

        Session::Create(session, params);
        return kOk;
    });
}

result_t SessionFactories::CreateSession(const char* url, std::uint32_t protectionLevel,
                                         const HttpRequestInfo* request, AnalysisMode mode,
                                         IHttpSession** session)
{
    if (!url)
        return kInvalidArgument;
    const auto complete = [&](HttpSessionInitParams& params) {
        const result_t result =
            m_engine.HttpSessionFactory().CreateSession(protectionLevel, url, params.heuristicSession.put());
        if (Failed(result)) {
            HostTrace<"Create Http Heuristic Session fail: %d">(&m_task, kTraceError, result);
            return result;
        }
        Query(m_services.cloud, params.webNetStat);
        params.url = url;
        params.request = request;
        params.ignoreSilent = m_settings.Read()->ignoreSilent != 0;
        Query(params.clientProxy, params.lateDetection);
        params.mode = mode;
        Query(params.clientProxy, params.verdictApprover);
        Query(params.clientProxy, params.verdictContextUrlProvider);
        return kOk;
    };
    return Open<"CreateSession http: exc: %s", HttpSessionProxy, HttpSessionInitParams>(
        session, "Create Http Session: m_proxyConnector is null", complete);
}

result_t SessionFactories::CreateMailAnalysisSession(std::uint32_t protectionLevel,
                                                     const MailRequestInfo* request, AnalysisMode mode,
                                                     IMailSession** session)
{
    const auto complete = [&](MailSessionInitParams& params) {
        const result_t result =
            m_engine.MailSessionFactory().CreateSession(protectionLevel, params.heuristicSession.put());
        if (Failed(result)) {
            HostTrace<"Create Mail Heuristic Session fail: %d">(&m_task, kTraceError, result);
            return result;
        }
        params.webNetStat = m_services.cloud;
        params.request = request;
        params.mode = mode;
        params.temporaryIoFactory = m_services.temporaryIoFactory;
        const auto settings = m_settings.Read();
        params.cloudTimeoutMs = settings->cloudTimeoutMs;
        params.ignoreSilent = settings->ignoreSilent != 0;
        return kOk;
    };
    return Open<"CreateMailAnalysisSession: exc: %s", MailSessionProxy, MailSessionInitParams>(
        session, "Create Mail Session: m_proxyConnector is null", complete);
}

result_t SessionFactories::CreateAnalyzer(const PlainUrlRequestInfo* request, AnalysisMode mode,
                                          IPlainUrlAnalyzer** analyzer)
{
    const auto complete = [&](PlainUrlAnalyserInitParams& params) {
        Query(m_services.cloud, params.webNetStat);
        params.request = request;
        params.cloudTimeoutMs = m_settings.Read()->cloudTimeoutMs;
        params.mode = mode;
        Query(params.clientProxy, params.verdictApprover);
        Query(params.clientProxy, params.verdictContextUrlProvider);
        return kOk;
    };
    return Open<"CreateAnalyzer: exc: %s", PlainUrlAnalyserImpl, PlainUrlAnalyserInitParams>(
        analyzer, "m_proxyConnector is null", complete);
}

} // namespace anti_phishing_facade
