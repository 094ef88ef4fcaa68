#include "anti_phishing_facade/task/engine_holder.h"

#include "anti_phishing/anti_phishing.h"
#include "anti_phishing_facade/task/host_guarded.h"
#include "uxa/rtl/checked_result.h"

#include <mutex>
#include <utility>

namespace anti_phishing_facade {
namespace {

using namespace velmar;
using namespace anti_phishing::sessional_analysis;
using anti_phishing::AntiPhishingObject;
using uxa::kTraceNotice;
using uxa::objptr_t;

constexpr std::u16string_view kTemporaryPath = u"%Temp%\\bwd.dat";

objptr_t<AntiPhishingObject> CreateEngine(uxa::IServiceLocator* locator)
{
    objptr_t<AntiPhishingObject> engine;
    result_t result = AntiPhishingObject::CreateInstance(locator, engine.put());
    if (Succeeded(result))
        result = engine->FinalConstruct();
    uxa::RequireSuccessHex(result, "CreateInstance anti_phishing::AntiPhishing fail: ");
    return engine;
}

template <class I, class Engine>
objptr_t<I> RequireInterface(const objptr_t<Engine>& engine, const char* failure)
{
    auto face = uxa::QueryInterface<I>(engine.get());
    uxa::Require(face != nullptr, failure);
    return face;
}

} // namespace

result_t EngineHolder::ExpandTemporaryPath()
{
    m_temporaryPath.Assign(kTemporaryPath);
    return ExpandPath(m_task, m_temporaryPath);
}

bool EngineHolder::EnsureHeuristicEngine(uxa::IServiceLocator* locator)
{
    {
        const platform::SharedLock shared(m_section);
        if (!NeedsConstruction())
            return m_heuristicMailSessionFactory != nullptr;
    }
    // Whoever comes first builds; the others wait for it and find the engine.
    const std::scoped_lock lock(m_section);
    if (NeedsConstruction())
        ConstructHeuristicEngine(locator);
    return m_heuristicMailSessionFactory != nullptr;
}

bool EngineHolder::NeedsConstruction() const
{
    if (m_heuristicMailSessionFactory)
        return false;
    if (m_databaseCorrupted) {
        HostTrace<"Heuristic AntiPhishing construction has prohibited because the database is corrupted">(
            &m_task, uxa::kTraceError);
        return false;
    }
    return true;
}

void EngineHolder::ConstructHeuristicEngine(uxa::IServiceLocator* locator)
{
    const auto engine = CreateEngine(locator);
    auto mail =
        RequireInterface<IMailSessionFactory>(engine, "Getting the IMailSessionFactory interface has failed");
    auto http =
        RequireInterface<IHttpSessionFactory>(engine, "Getting the IHttpSessionFactory interface has failed");
    const auto construct =
        RequireInterface<anti_phishing::IConstruct>(engine, "Getting the IConstruct interface has failed");

    const TemporaryFileGuard file = PrepareDatabase();
    const uxa::wstring_t path(m_temporaryPath.view());
    HostTrace<"Heuristic AntiPhishing construction started...">(&m_task, kTraceNotice);
    RequireDatabaseAccepted(construct->Construct(&path), "Heuristic AntiPhishing construction has failed: ");
    HostTrace<"Heuristic AntiPhishing construction has successfully completed">(&m_task, kTraceNotice);

    m_heuristicMailSessionFactory = std::move(mail);
    m_heuristicHttpSessionFactory = std::move(http);
}

IMailSessionFactory& EngineHolder::MailSessionFactory() const
{
    const platform::SharedLock shared(m_section);
    uxa::Require(m_heuristicMailSessionFactory != nullptr, "m_heuristicMailSessionFactory is NULL");
    return *m_heuristicMailSessionFactory;
}

IHttpSessionFactory& EngineHolder::HttpSessionFactory() const
{
    const platform::SharedLock shared(m_section);
    uxa::Require(m_heuristicHttpSessionFactory != nullptr, "heuristicHttpSessionFactory is NULL");
    return *m_heuristicHttpSessionFactory;
}

result_t EngineHolder::SetSettingsHeuristicAntiphishing()
{
    return HostGuarded<"SetSettingsHeuristicAntiphishing failed. Exception: %s">(m_task, kUnexpected, [&] {
        const std::scoped_lock lock(m_section);
        HostTrace<"SetSettingsHeuristicAntiphishing: start">(&m_task, kTraceNotice);
        m_databaseCorrupted = false;
        if (m_heuristicMailSessionFactory)
            ReloadDatabase();
        else
            HostTrace<"HeuristicAntiphishing hasn't been started yet">(&m_task, kTraceNotice);
    });
}

void EngineHolder::ReloadDatabase()
{
    const auto settings = RequireInterface<anti_phishing::ISettings>(m_heuristicMailSessionFactory,
                                                                     "ISettings interface not supported");

    const TemporaryFileGuard file = PrepareDatabase();
    const uxa::wstring_t path(m_temporaryPath.view());
    HostTrace<"Heuristic AntiPhishing setting started...">(&m_task, kTraceNotice);
    // After a rejection the engine goes on serving with the databases that it had.
    RequireDatabaseAccepted(settings->SetSettings(&path), "Heuristic AntiPhishing SetSettings has failed: ");
    HostTrace<"Heuristic AntiPhishing setting has successfully completed">(&m_task, kTraceNotice);
}

void EngineHolder::RequireDatabaseAccepted(result_t result, const char* failure)
{
    m_databaseCorrupted = Failed(result);
    uxa::RequireSuccessHex(result, failure);
}

TemporaryFileGuard EngineHolder::PrepareDatabase()
{
    HostWideString source = m_settings.Read()->databasePath;
    return PrepareHeuristicDatabaseTo(m_task, m_temporaryPath, std::move(source));
}

} // namespace anti_phishing_facade
