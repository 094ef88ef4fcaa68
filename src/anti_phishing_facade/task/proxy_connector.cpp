#include "anti_phishing_facade/task/proxy_connector.h"

#include "anti_phishing_facade/bridge/client_object_proxy.h"
#include "velmar/binding.h"
#include "velmar/trace.h"

#include <stdexcept>

namespace anti_phishing_facade {
namespace {

using uxa::kTraceImportant;
using velmar::HostTrace;

constexpr std::uint32_t kPollMilliseconds = 250;

} // namespace

void ProxyConnector::Attach(uxa::IServiceLocator* locator, velmar_uxa::IServerProxyObject* server)
{
    const auto mediator = m_mediator.Lock();
    if (!*mediator)
        *mediator = std::make_shared<velmar_uxa::ProxyObjectMediator>(locator, server);
}

uxa::IObject* ProxyConnector::GetProxyObject() noexcept
{
    try {
        const Mediator mediator = m_initialised ? CurrentMediator() : nullptr;
        if (!mediator)
            throw std::logic_error("CBaitwatch::GetProxyObject(): not in the mood for you");
        return velmar_uxa::ClientObjectProxy::CreateZombieObject(mediator);
    } catch (const std::exception&) {
        HostTrace<"CBaitwatch::GetProxyObject: Can't get proxy object!">(&m_task, uxa::kTraceError);
        return nullptr;
    }
}

void ProxyConnector::LockProxyObject()
{
    m_ownLockCount.Increment();
    ++m_proxyLockCount;
}

void ProxyConnector::UnlockProxyObject() noexcept
{
    m_ownLockCount.Decrement();
    // Last, since the task may be destroyed at once.
    --m_proxyLockCount;
}

bool ProxyConnector::CutOffProxies() noexcept
{
    const Mediator mediator = CurrentMediator();
    if (!mediator)
        return false;
    HostTrace<"CBaitwatch::DetachProxyObject: detach server">(&m_task, kTraceImportant);
    mediator->DetachServer();
    return true;
}

void ProxyConnector::DetachProxyObject() noexcept
{
    if (!CutOffProxies())
        return;
    WaitForProxyObjectLocks();
    // Only now: without a mediator the next detach takes it that no call is left.
    m_mediator.Lock()->reset();
    HostTrace<"CBaitwatch::CloseProxyClient: server detached">(&m_task, kTraceImportant);
}

void ProxyConnector::WaitForProxyObjectLocks() noexcept
{
    HostTrace<"CBaitwatch::WaitForProxyObjectLocks: wait...">(&m_task, kTraceImportant);
    while (m_proxyLockCount != 0)
        velmar::HostSleep(kPollMilliseconds);
    HostTrace<"CBaitwatch::WaitForProxyObjectLocks: no active clients">(&m_task, kTraceImportant);
}

} // namespace anti_phishing_facade
