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
    const std::scoped_lock lock(m_mediatorSection);
    if (!m_mediator)
        m_mediator = std::make_shared<velmar_uxa::ProxyObjectMediator>(locator, server);
}

ProxyConnector::Mediator ProxyConnector::CurrentMediator()
{
    const std::scoped_lock lock(m_mediatorSection);
    return m_mediator;
}

uxa::IObject* ProxyConnector::GetProxyObject() noexcept
{
    try {
        // A call in progress holds up every change of the mediator, so the sessions that calls open share
        // no lock and no count here. The host's own requests take a copy.
        Mediator copy;
        const Mediator& mediator = !m_initialised   ? copy
                                   : IsInsideCall() ? m_mediator
                                                    : (copy = CurrentMediator());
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
    m_proxyLockCount->Increment();
}

void ProxyConnector::UnlockProxyObject() noexcept
{
    m_ownLockCount.Decrement();
    // Last, since the task may be destroyed at once.
    m_proxyLockCount->Decrement();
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
    const std::scoped_lock lock(m_mediatorSection);
    m_mediator.reset();
    HostTrace<"CBaitwatch::CloseProxyClient: server detached">(&m_task, kTraceImportant);
}

void ProxyConnector::WaitForProxyObjectLocks() noexcept
{
    HostTrace<"CBaitwatch::WaitForProxyObjectLocks: wait...">(&m_task, kTraceImportant);
    // The server has detached, so the count no longer rises, and its sum is exact.
    while (m_proxyLockCount->Read() != 0)
        velmar::HostSleep(kPollMilliseconds);
    HostTrace<"CBaitwatch::WaitForProxyObjectLocks: no active clients">(&m_task, kTraceImportant);
}

} // namespace anti_phishing_facade
