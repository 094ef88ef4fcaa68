#pragma once

#include "anti_phishing/protection_level.h"
#include "anti_phishing/verdict.h"
#include "ap/easy2/checkers.h"
#include "ap/trace_logger.h"
#include "content_filtering/internal/helpers/exception/guarded.h"
#include "uxa/rtl/conversions.h"
#include "uxa/rtl/objbase.h"

#include <stdexcept>

namespace anti_phishing {

// The engine's locator and tracer without a share in them: they are the module's own, and sessions on every
// thread would count on them at once. The engine has its checkers keep them
// (AntiPhishing::CreateCheckerFactory), and a session ends its checker last. The allocator is the host's, and
// each session asks for it as every object does, so that the host sees the same calls.
class BorrowedServiceStrategy
{
public:
    uxa::IServiceLocator* Locator() const noexcept { return m_locator; }
    uxa::IAllocator* HostAllocator() const noexcept { return m_allocator.get(); }
    uxa::ITracer* Tracer() const noexcept { return m_tracer; }

protected:
    BorrowedServiceStrategy(uxa::IServiceLocator* locator, const uxa::StoreServiceStrategy& engine)
        : m_locator(locator), m_allocator(uxa::GetAllocator(*locator)), m_tracer(engine.Tracer())
    {}

private:
    uxa::IServiceLocator* m_locator;
    uxa::objptr_t<uxa::IAllocator> m_allocator;
    uxa::ITracer* m_tracer;
};

// What the two kinds of session share: their creation, their verdicts and the border at which exceptions end.
// `Session` derives from it and names itself for error texts in `kClassName`.
//
// One thread at a time.
template <class Session, class Interface, class Checker>
class SessionBase : public BorrowedServiceStrategy, public Interface, uxa::NonCopyable
{
public:
    using Interfaces = uxa::InterfaceMap<Interface>;

    // The namespace opens every trace line of the session. The checker comes from a factory of the engine.
    static uxa::objptr_t<Interface> Create(const uxa::StoreServiceStrategy& engine,
                                           uxa::wstring_t traceNamespace, std::shared_ptr<Checker> checker,
                                           std::uint32_t protectionLevel)
    {
        uxa::objptr_t<Session> session;
        const uxa::result_t result = uxa::Object<Session, uxa::SimpleObjectFactory>::CreateInstance(
            engine.Locator(), session.put(), engine);
        if (uxa::Failed(result)) {
            throw std::runtime_error(Text("::Create: Can't create new session object: error code - ") +
                                     std::to_string(result));
        }
        session->Init(std::move(traceNamespace), std::move(checker), protectionLevel);
        return session;
    }

    uxa::result_t GetVerdict(Verdict* verdict) override
    {
        if (!verdict)
            return uxa::kInvalidArgument;
        return Guarded("GetVerdict", [&] {
            const ap::easy2::CheckResult result = m_checker->Check();
            *verdict = {.phishingDetected = result.phishing};
            if (!result.silent) {
                TraceVerdict("GetVerdict", "Verdict { phishingDetected = ", verdict->phishingDetected,
                             ", confirmedVerdict = ", verdict->confirmedVerdict, " }");
            }
        });
    }

    uxa::result_t GetHeuristicVerdictInfo(HeuristicVerdictInfo* info) override
    {
        if (!info)
            return uxa::kInvalidArgument;
        constexpr const char* kOperation = "GetHeuristicVerdictInfo";
        return Guarded(kOperation, [&] {
            Fill(*info, m_checker->Check());
            if (info->silent)
                return TraceVerdict(kOperation);
            TraceVerdict(kOperation, "Heuristic {, confidence = ", info->confidence,
                         ", weight = ", info->weight, ", target = ", info->target.view(),
                         ", dbstamp = ", info->dbstamp, " }");
        });
    }

protected:
    SessionBase(uxa::IServiceLocator* locator, const uxa::StoreServiceStrategy& engine)
        : BorrowedServiceStrategy(locator, engine)
    {}

    Checker& GetChecker() const noexcept { return *m_checker; }

    template <class Body>
    uxa::result_t Guarded(const char* operation, const Body& body) const
    {
        return cf::helpers::Guarded(Tracer(), body, m_traceNamespace.view(), operation, ": ");
    }

private:
    static std::string Text(const char* tail) { return std::string(Session::kClassName) + tail; }

    void Init(uxa::wstring_t traceNamespace, std::shared_ptr<Checker> checker, std::uint32_t protectionLevel)
    {
        if (traceNamespace.empty())
            throw std::invalid_argument(Text("::Init: traceNamespace is empty"));
        if (!checker)
            throw std::invalid_argument(Text("::Init: checker is null"));
        if (protectionLevel < kLevelSimple || protectionLevel > kLevelNeural)
            throw std::invalid_argument(Text("::Init: protectionLevel is invalid"));
        m_checker = std::move(checker);
        m_protectionLevel = protectionLevel;
        m_traceNamespace = std::move(traceNamespace);
    }

    void Fill(HeuristicVerdictInfo& info, const ap::easy2::CheckResult& result) const
    {
        // The only step that can fail comes first. Assigning a view keeps the record's own allocator.
        info.target = uxa::StdToFrameworkNarrow(result.target).view();
        info.silent = result.silent;
        info.confidence = static_cast<std::uint8_t>(GetConfidence(m_protectionLevel));
        info.weight = result.weight;
        info.dbstamp = result.dbStamp;
    }

    template <class... Parts>
    void TraceVerdict(const char* operation, const Parts&... parts) const
    {
        uxa::Trace(Tracer(), uxa::kTraceDetail, m_traceNamespace.view(), operation,
                   ": protection level: ", m_protectionLevel, " ", parts...);
    }

    // It keeps the services and the log's lease, so that the session can still trace and log when the
    // engine has gone.
    std::shared_ptr<Checker> m_checker;
    std::uint32_t m_protectionLevel = 0;
    uxa::wstring_t m_traceNamespace;
};

} // namespace anti_phishing
