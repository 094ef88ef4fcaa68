#pragma once

#include "anti_phishing/interfaces.h"
#include "anti_phishing_facade/task/task_settings.h"
#include "anti_phishing_facade/task/temporary_database.h"
#include "platform/shared_section.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"

namespace anti_phishing_facade {

// Builds the heuristic engine on the first request, and reloads its databases from then on.
//
// ExpandTemporaryPath comes before the first request; from then on any thread may call. Requests share the
// lock, and a construction or a reload holds it alone: a request that comes during a reload waits for it and
// is served from the new databases.
class EngineHolder
{
public:
    EngineHolder(velmar::iObj& task, TaskSettings& settings) : m_task(task), m_settings(settings) {}

    uxa::result_t ExpandTemporaryPath();

    // False while the database is marked as corrupted. A construction that fails throws.
    bool EnsureHeuristicEngine(uxa::IServiceLocator* locator);

    // Both throw without an engine. An engine that is built stays until the holder goes, and so does the
    // factory.
    anti_phishing::sessional_analysis::IMailSessionFactory& MailSessionFactory() const;
    anti_phishing::sessional_analysis::IHttpSessionFactory& HttpSessionFactory() const;

    // The database may have changed: clears the mark, or has the engine reload. After a failure the engine
    // goes on with the databases that it had.
    uxa::result_t SetSettingsHeuristicAntiphishing();

private:
    // False with an engine, and with a database marked as corrupted, which it traces. Under the lock.
    bool NeedsConstruction() const;
    void ConstructHeuristicEngine(uxa::IServiceLocator* locator);
    void ReloadDatabase();
    TemporaryFileGuard PrepareDatabase();
    // Marks a database that the engine rejected, so that no construction is tried again, and throws then.
    void RequireDatabaseAccepted(uxa::result_t result, const char* failure);

    velmar::iObj& m_task;
    TaskSettings& m_settings;
    velmar::HostWideString m_temporaryPath;

    // Held alone through a construction or a reload. It guards the temporary file, the mark and the
    // factories. Under it the settings' lock may be taken, never the reverse.
    mutable platform::SharedSection m_section;
    bool m_databaseCorrupted = false;
    uxa::objptr_t<anti_phishing::sessional_analysis::IMailSessionFactory> m_heuristicMailSessionFactory;
    uxa::objptr_t<anti_phishing::sessional_analysis::IHttpSessionFactory> m_heuristicHttpSessionFactory;
};

} // namespace anti_phishing_facade
