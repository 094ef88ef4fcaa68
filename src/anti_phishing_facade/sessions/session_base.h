#pragma once

#include "anti_phishing_facade/sessions/init_params.h"
#include "anti_phishing_facade/verdict.h"
#include "content_filtering/internal/helpers/exception/exception_dispatcher.h"
#include "content_filtering/internal/helpers/exception/guarded.h"
#include "uxa/rtl/conversions.h"
#include "uxa/rtl/objbase.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace anti_phishing_facade {

uxa::TraceStream& operator<<(uxa::TraceStream& stream, Verdict verdict);

// What the page session, the mail session and the plain analyser do alike. An `operation` is the name of a
// member function; traces put the class's name in front of it.
//
// It does not change after Init, so any thread may use it.
class SessionBase : public uxa::ObjectRootEx<uxa::StoreServiceStrategy>, uxa::NonCopyable
{
protected:
    // What the statistics take from the caller's request record.
    struct Requester
    {
        uxa::string_t referer;
        uxa::string_t hostIp;
        ClientType client;
        std::uint32_t pid;
    };

    SessionBase(uxa::IServiceLocator* locator, const char* className);
    ~SessionBase() = default;

    // A session that has yet to be initialised.
    template <class Session>
    static auto CreateInstance(uxa::IServiceLocator* locator)
    {
        if (!locator)
            throw std::invalid_argument(Session::kClassName + std::string("::Create. sl is 0"));
        using Object = uxa::Object<Session, uxa::LocatorObjectFactory>;
        uxa::objptr_t<Object> session;
        if (const uxa::result_t result = Object::CreateInstance(locator, session.put()); uxa::Failed(result))
            throw uxa::SystemException(
                __FILE__, __LINE__, uxa::NarrowToWide(Session::kClassName).append(u"::CreateInstance. fail"),
                result);
        return session;
    }

    // Keeps what all init records have. `complete` says whether the session has what else it cannot do
    // without.
    template <class Params>
    void InitBase(const Params& params, bool complete)
    {
        if (!params.clientProxy || !params.deterministicAnalyzer || !complete)
            throw std::invalid_argument(m_className + std::string("::Init invalid_arguments"));
        m_clientProxy = params.clientProxy;
        m_deterministicAnalyzer = params.deterministicAnalyzer;
        m_webNetStat = params.webNetStat;
        m_mode = params.mode;
    }

    template <class I>
    uxa::objptr_t<I> Required(uxa::objptr_t<I> argument, const char* name) const
    {
        if (!argument)
            throw std::invalid_argument(m_className + std::string("::Init invalid_argument: ") + name);
        return argument;
    }

    template <class Body>
    uxa::result_t Guarded(const char* operation, Body&& body) const
    {
        return cf::helpers::Guarded(Tracer(), std::forward<Body>(body), m_className, "::", operation);
    }

    template <class... Parts>
    void TraceDetail(const Parts&... parts) const
    {
        uxa::Trace(Tracer(), uxa::kTraceDetail, parts...);
    }

    // Returns the code.
    uxa::result_t TraceFailure(const char* text, uxa::result_t code) const;

    bool HeuristicEnabled() const noexcept;
    bool CloudEnabled() const noexcept;

    // Throws when the cloud's cache cannot be asked.
    webnetstat::WebNetStatURLInfo LookUpInCache(const uxa::string_t& url) const;

    // Only a refusal clears a detection: a host that cannot be asked has not said that the URL is safe.
    Verdict Approve(internal::IVerdictApprover& approver, const uxa::string_t& url, Verdict verdict) const;

    // Does nothing without a requester, and only traces its failures.
    void SendDeterministicStatistics(const char* url) const;
    virtual void OnDeterministicStatisticsRefused(uxa::result_t code) const;

    // Fills the fields that the two heuristic records share. There must be a requester.
    template <class Record>
    void DescribeDetection(Record& record, const anti_phishing::HeuristicVerdictInfo& info) const
    {
        record.hostIp = m_requester->hostIp;
        record.dbStamp = info.dbstamp;
        record.target = info.target;
        record.weight = info.weight;
        record.silent = info.silent;
        record.confidence = info.confidence;
        AssignApplicationInfo("PrepareHeuristicStatistics", record.application);
    }

    // The first, so that it is released last: it may be what keeps the task open.
    uxa::objptr_t<uxa::IObject> m_clientProxy;
    uxa::objptr_t<internal::IDeterministicUrlAnalyzer> m_deterministicAnalyzer;
    uxa::objptr_t<webnetstat::IWebNetStat2> m_webNetStat; // may be null
    std::optional<Requester> m_requester;

private:
    void AssignApplicationInfo(const char* operation, webnetstat::ApplicationInfo& application) const;

    const char* m_className;
    AnalysisMode m_mode = AnalysisMode::Both;
    cf::helpers::ExceptionDispatcher m_dispatcher;
};

} // namespace anti_phishing_facade
