/*
 * Loads a database container into a checker factory and hands out mail and HTTP sessions over it.
 * Construct and SetSettings both end in CreateCheckerFactory, which builds the new factory aside
 * and then swaps it in. Each CreateSession takes a checker from the factory in force, under the
 * shared lock, and gives it to a new session after the lock is released. Exceptions from these
 * steps end in Guarded, so callers see only result codes.
 */
#include "anti_phishing/anti_phishing.h"

#include "anti_phishing/file_buffered_read_accessor.h"
#include "anti_phishing/http_session.h"
#include "anti_phishing/mail_session.h"
#include "anti_phishing/trace_logger.h"
#include "ap/easy2/check_factory.h"
#include "content_filtering/internal/helpers/service_locator/service_locator_socks.h"

#include <atomic>
#include <memory>

namespace anti_phishing {
namespace {

constexpr const char* kTracePrefix = "CF\tanti_phishing";
constexpr const char* kTraceTag = "heurap: ";

// Shared by both kinds of session and by all engines in the process, so sessions on different
// threads still draw different numbers.
constinit std::atomic<std::uint32_t> sessionCounter = 0;

// The first session of a process, if a mail one, gets "heurap: mail session 1" and a tab; an HTTP
// session after it gets number 2.
uxa::wstring_t NextSessionName(const char* kind)
{
    return uxa::NarrowToWide(std::string(kTraceTag) + kind + ' ' + std::to_string(++sessionCounter) + '\t');
}

// What the checkers of a factory keep alive: the engine's locator and tracer, which their sessions borrow,
// and the log's lease. They go in the reverse order of their coming, as an object's own services do.
struct CheckerKeep
{
    uxa::objptr_t<uxa::IServiceLocator> locator;
    uxa::objptr_t<uxa::ITracer> tracer;
    ap::LogLease logLease;
};

template <class Body>
uxa::result_t Guarded(uxa::ITracer* tracer, const char* operation, const Body& body)
{
    return cf::helpers::Guarded(tracer, body, kTraceTag, operation, ": ");
}

} // namespace

// The wrapped locator is a temporary, so the base must have taken its own hold on it by the time
// its constructor returns.
AntiPhishing::AntiPhishing(uxa::IServiceLocator* locator)
    : ObjectRootEx(cf::WithTracePrefix(kTracePrefix, locator).get())
{}

uxa::result_t AntiPhishing::FinalConstruct()
{
    // CreateCheckerFactory copies this lease for the checkers, so it has to be in place before the
    // first database is loaded.
    return Guarded(Tracer(), "FinalConstruct",
                   [&] { m_logLease = ap::SetTraceLogger(std::make_shared<TraceLogger>(Tracer())); });
}

uxa::result_t AntiPhishing::Construct(const uxa::wstring_t* databasePath)
{
    return SetSettings(databasePath);
}

uxa::result_t AntiPhishing::SetSettings(const uxa::wstring_t* databasePath)
{
    if (!databasePath || databasePath->empty())
        return uxa::kInvalidArgument;
    // A throw during the build leaves the factory in force untouched, because the swap is the last
    // step.
    return Guarded(Tracer(), "SetSettings", [&] { CreateCheckerFactory(*databasePath); });
}

// Runs `use` while holding the lock shared: other sessions can read at the same time, but a swap
// waits until `use` returns.
template <class Use>
bool AntiPhishing::WithFactory(const Use& use) const
{
    // A checker takes its own share in the factory, so the factory is only read under the lock.
    const platform::SharedLock lock(m_factoryLock);
    if (!m_factory)
        return false;
    use(*m_factory);
    return true;
}

uxa::result_t AntiPhishing::CreateSession(std::uint32_t protectionLevel,
                                          sessional_analysis::IMailSession** session)
{
    if (!session)
        return uxa::kInvalidArgument;
    return Guarded(Tracer(), "CreateSession (Mail)", [&] {
        std::shared_ptr<ap::easy2::MailCheckerI> checker;
        // The level is checked only once a factory exists: level 7 gives kNotReady before the
        // first load, and makes GetConfidence throw after it.
        if (!WithFactory([&](const auto& factory) {
                checker = factory.CreateMailChecker(GetConfidence(protectionLevel));
            }))
            return uxa::kNotReady;
        if (!checker)
            throw std::runtime_error("Can't create mail checker");
        *session =
            MailSession::Create(*this, NextSessionName("mail session"), std::move(checker), protectionLevel)
                .detach();
        // Reached only when the session is complete; detach has passed its reference to the
        // caller, who must release it.
        return uxa::kOk;
    });
}

uxa::result_t AntiPhishing::CreateSession(std::uint32_t protectionLevel, const char* pageUrl,
                                          sessional_analysis::IHttpSession** session)
{
    if (!pageUrl || !session)
        return uxa::kInvalidArgument;
    return Guarded(Tracer(), "CreateSession (HTTP)", [&] {
        std::shared_ptr<ap::easy2::WebCheckerI> checker;
        if (!WithFactory([&](const auto& factory) {
                checker = factory.CreateWebChecker(pageUrl, GetConfidence(protectionLevel));
            }))
            return uxa::kNotReady;
        if (!checker)
            throw std::runtime_error("Can't create web checker");
        *session =
            HttpSession::Create(*this, NextSessionName("http session"), std::move(checker), protectionLevel)
                .detach();
        return uxa::kOk;
    });
}

void AntiPhishing::CreateCheckerFactory(std::u16string_view databasePath)
{
    if (databasePath.empty())
        throw std::invalid_argument("CreateCheckerFactory: dpPath is empty");

    // Held until the function ends, so a second build starts only after this one has been swapped
    // in.
    const std::scoped_lock building(m_buildLock);
    uxa::Trace(Tracer(), uxa::kTraceDetail, kTraceTag,
               "CreateCheckerFactory: Starting to create heuristic checker factory...");
    Factory factory = ap::easy2::MakeSimpleCheckFactory(
        std::make_shared<FileBufferedReadAccessor>(FileBufferedReaderImpl::Create(databasePath)),
        ap::easy2::kAllParts,
        std::make_shared<const CheckerKeep>(CheckerKeep{uxa::objptr_t<uxa::IServiceLocator>(Locator()),
                                                        uxa::objptr_t<uxa::ITracer>(Tracer()), m_logLease}));
    uxa::Trace(Tracer(), uxa::kTraceDetail, kTraceTag,
               "CreateCheckerFactory: Heuristic checker factory has been created");

    // The old factory leaves with the local, after the lock: freeing its databases takes time.
    const std::scoped_lock replacing(m_factoryLock);
    // Locals go in reverse order: the factory lock is released first, then the old factory's
    // share, then the build lock. Sessions are not held up by the freeing, but the next build is.
    m_factory.swap(factory);
}

} // namespace anti_phishing
