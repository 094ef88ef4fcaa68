#pragma once

#include "anti_phishing/interfaces.h"
#include "ap/trace_logger.h"
#include "platform/critical_section.h"
#include "platform/shared_section.h"
#include "uxa/rtl/objbase.h"

#include <memory>

namespace ap::easy2 {
class CheckFactoryI;
}

namespace anti_phishing {

// The heuristic engine: it loads a database container and hands out sessions over it.
//
// Any thread may call. Sessions can be created and used while a new database is being loaded.
class AntiPhishing : public uxa::ObjectRootEx<uxa::StoreServiceStrategy>,
                     public IConstruct,
                     public ISettings,
                     public sessional_analysis::IMailSessionFactory,
                     public sessional_analysis::IHttpSessionFactory,
                     uxa::NonCopyable
{
public:
    using Interfaces = uxa::InterfaceMap<IConstruct, ISettings, sessional_analysis::IMailSessionFactory,
                                         sessional_analysis::IHttpSessionFactory>;

    // To be called once, after the creation. It sends the analysis library's log, that of other engines too,
    // to this engine's tracer, until the next engine takes it over or all engines and sessions are gone.
    uxa::result_t FinalConstruct();

    uxa::result_t Construct(const uxa::wstring_t* databasePath) override;
    uxa::result_t SetSettings(const uxa::wstring_t* databasePath) override;
    uxa::result_t GetSettings() override { return uxa::kNotSupported; }
    uxa::result_t CreateSession(std::uint32_t protectionLevel,
                                sessional_analysis::IMailSession** session) override;
    uxa::result_t CreateSession(std::uint32_t protectionLevel, const char* pageUrl,
                                sessional_analysis::IHttpSession** session) override;

protected:
    explicit AntiPhishing(uxa::IServiceLocator* locator);

private:
    using Factory = std::shared_ptr<const ap::easy2::CheckFactoryI>;

    void CreateCheckerFactory(std::u16string_view databasePath);
    // False without a factory.
    template <class Use>
    bool WithFactory(const Use& use) const;

    // A build also replaces the process-wide settings, so two that overlapped could leave the databases of
    // one under the settings of the other. Taken before the factory lock, and never by a session.
    platform::CriticalSection m_buildLock;
    // Every session takes it, shared.
    mutable platform::SharedSection m_factoryLock;
    Factory m_factory;
    ap::LogLease m_logLease;
};

using AntiPhishingObject = uxa::Object<AntiPhishing, uxa::LocatorObjectFactory>;

} // namespace anti_phishing
