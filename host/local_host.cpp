/*
 * Puts the host's parts together, loads the plug-in module, and starts and ends its task. Load has
 * to come before Start, since Create finds nothing to create without a module. Unload closes the
 * task first, then lets the cloud finish, and unmaps the module only when no reference is
 * outstanding; a false return leaves it loaded, and Unload can be called again.
 */
#include "host/local_host.h"

#include <dlfcn.h>

#include <stdexcept>
#include <utility>

namespace host {

using namespace velmar;

LocalHost::LocalHost(UrlList filterList, UrlList cloudList)
    : m_cloud(std::move(cloudList), [this] { return m_core.Fails(HostCall::Cloud); }),
      m_urlFilter(std::move(filterList))
{
    m_locator.Set(uxa::IServiceLocator::kIid, &m_locator);
    m_locator.Set(uxa::IAllocator::kIid, &m_heap);
    m_locator.Set(uxa::ITracer::kIid, &m_tracer);
    m_locator.Set(uxa::ITemporaryIoFactory::kIid, &m_streams);
    m_locator.Set(uxa::IProcessMonitor::kIid, &m_processMonitor);
    m_locator.Set(uxa::IMd5Provider::kIid, &m_md5Provider);
    m_locator.Set(webnetstat::IWebNetStat2::kServiceId, &m_cloud);
}

LocalHost::~LocalHost()
{
    Unload();
    m_cloud.Stop();
    // Its records need the root, which goes first.
    m_customUrls.Clear();
}

void LocalHost::Load(const std::filesystem::path& module)
{
    if (m_module)
        throw std::logic_error("a module is loaded already");
    // A bare name would be searched for among the system's libraries.
    m_module = dlopen(std::filesystem::absolute(module).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module)
        throw std::runtime_error(dlerror());

    auto* entry = reinterpret_cast<PluginEntryFunction*>(dlsym(m_module, kPluginEntryName));
    if (!entry || entry(&Root(), kPluginInit, nullptr) != kEntrySucceeded) {
        // The entry point may have registered classes before it failed, so Unload clears them
        // along with the module.
        Unload();
        throw std::runtime_error(module.string() + ": not a plug-in module");
    }
}

result_t LocalHost::Start(const cBwatchSettings& settings)
{
    result_t result = m_task.Create();
    if (Failed(result))
        return result;
    result = m_task.SetTaskManager();
    if (Succeeded(result))
        result = m_task.Init();
    if (Succeeded(result))
        result = m_task.SetSettings(settings);
    if (Succeeded(result))
        result = m_task.SetState(TaskRequest::Run);
    if (Succeeded(result))
        return kOk;
    // The caller gets the first failure, not what Close returns. Closing here lets a later Start
    // begin with a new task, as Create refuses while one is open.
    m_task.Close();
    return result;
}

result_t LocalHost::Start(const std::filesystem::path& database)
{
    return ResultOf([&] {
        cBwatchSettings settings;
        settings.databasePath.Assign(database.native(), CodePage::Host);
        return Start(settings);
    });
}

bool LocalHost::Unload()
{
    m_task.Close();
    m_cloud.AnswerHeld();
    m_cloud.WaitUntilIdle();
    // Every object of the module holds the locator, so without references none is left.
    if (Outstanding().references != 0)
        return false;
    // The registered create function lies in the module, so it is forgotten before dlclose unmaps
    // its code.
    m_root.ForgetClasses();
    if (m_module)
        dlclose(std::exchange(m_module, nullptr));
    return true;
}

Usage LocalHost::Outstanding() const noexcept
{
    // The counts are read one after another, so they fit together only while no other thread
    // changes them.
    const Ledger& ledger = m_core.ledger;
    return {ledger.allocations.Read(), ledger.objects.Read(),
            ledger.references.Read() + m_cloud.References()};
}

} // namespace host
