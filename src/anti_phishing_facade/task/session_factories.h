#pragma once

#include "anti_phishing_facade/factories.h"
#include "anti_phishing_facade/task/engine_holder.h"
#include "anti_phishing_facade/task/proxy_connector.h"
#include "anti_phishing_facade/task/task_services.h"
#include "velmar/trace.h"

#include <cstdint>

namespace anti_phishing_facade {

// Opens the sessions that factories.h describes. Each gets a proxy of its own, through which it calls the
// task back and which keeps the task open. Nothing throws.
//
// Any thread may call.
class SessionFactories
{
public:
    SessionFactories(const velmar::iObj& task, const TaskServices& services, TaskSettings& settings,
                     EngineHolder& engine, ProxyConnector& proxyConnector)
        : m_task(task),
          m_services(services),
          m_settings(settings),
          m_engine(engine),
          m_proxyConnector(proxyConnector)
    {}

    uxa::result_t CreateSession(const char* url, std::uint32_t protectionLevel,
                                const HttpRequestInfo* request, AnalysisMode mode, IHttpSession** session);
    uxa::result_t CreateMailAnalysisSession(std::uint32_t protectionLevel, const MailRequestInfo* request,
                                            AnalysisMode mode, IMailSession** session);
    uxa::result_t CreateAnalyzer(const PlainUrlRequestInfo* request, AnalysisMode mode,
                                 IPlainUrlAnalyzer** analyzer);

private:
    // Fills in what all sessions need. `complete` adds the rest, or fails the creation with its result.
    template <velmar::TraceFormat OnException, class Session, class Params, class Interface, class Complete>
    uxa::result_t Open(Interface** session, const char* withoutProxy, Complete complete);

    const velmar::iObj& m_task;
    const TaskServices& m_services;
    TaskSettings& m_settings;
    EngineHolder& m_engine;
    ProxyConnector& m_proxyConnector;
};

} // namespace anti_phishing_facade
