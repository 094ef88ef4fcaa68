#pragma once

#include "host/cloud_service.h"
#include "host/imports.h"
#include "host/local_root.h"
#include "host/process_identity.h"
#include "host/service_locator.h"
#include "host/temporary_streams.h"

#include <filesystem>
#include <string_view>

namespace host {

// A host for the module, with working services:
//
//     host::LocalHost host(filterList, cloudList);
//     host.Load("libbaitwatch.so");
//     if (uxa::Failed(host.Start("starter.sqz")))
//         ...
//     const auto pages = host.Task().GetProxy<anti_phishing_facade::IHttpSessionFactory>();
//
// A process has one at a time. Every proxy, session, stream and host record must go before it does.
//
// Load, Start and Unload are for one thread at a time; any thread may call the rest.
class LocalHost : uxa::NonCopyable
{
public:
    // Throws when there is another host, or no temporary folder can be made.
    explicit LocalHost(UrlList filterList = {}, UrlList cloudList = {});
    ~LocalHost();

    // Loads the module and calls its entry, or throws std::runtime_error with the cause.
    void Load(const std::filesystem::path& module);

    // Takes a new task through every step of its start, and closes it again if one fails. The database is
    // not read before the first session is asked for.
    result_t Start(const velmar::cBwatchSettings& settings);
    result_t Start(const std::filesystem::path& database);

    // Closes the task, has the cloud answer all it holds, and unloads the module. No other thread may still
    // be in a call of the module. While a proxy or a session is left, the module stays and the result is
    // false.
    bool Unload();

    HostedTask& Task() noexcept { return m_task; }
    CloudService& Cloud() noexcept { return m_cloud; }
    host::Hooks& Hooks() noexcept { return m_core.hooks; }
    ServiceLocator& Locator() noexcept { return m_locator; }
    velmar::cRoot& Root() noexcept { return m_root; }
    const std::filesystem::path& TemporaryFolder() const noexcept { return m_folder.Path(); }

    // For a mail's text or image. Throws std::bad_alloc.
    uxa::objptr_t<uxa::IIO> CreateStream(std::string_view bytes) { return m_streams.CreateFrom(bytes); }

    // All 0 once the task is closed, the cloud is idle and the owner holds nothing.
    Usage Outstanding() const noexcept;

    // What the module did that a host need not put up with, since the last call. Each such call failed.
    std::vector<std::string> TakeViolations() { return m_core.violations.Take(); }

private:
    Core m_core;
    Heap m_heap{m_core};
    Tracer m_tracer{m_core, m_heap};
    ObjectTable m_objects{m_core};
    Imports m_imports{m_core, m_tracer, m_objects};
    PrivateFolder m_folder;

    TemporaryStreams m_streams{m_core, m_heap};
    ProcessMonitor m_processMonitor{m_core};
    Md5Provider m_md5Provider{m_core};
    CloudService m_cloud;
    ServiceLocator m_locator{m_core};

    UrlFilter m_urlFilter;
    CustomUrls m_customUrls;
    HostedTask m_task{m_core, m_customUrls};
    LocalRoot m_root{
        {m_core, m_urlFilter, m_customUrls, m_objects, m_folder, m_task}, m_heap, m_locator, m_task};

    void* m_module = nullptr;
};

} // namespace host
