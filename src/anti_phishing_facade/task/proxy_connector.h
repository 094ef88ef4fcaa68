#pragma once

#include "anti_phishing_facade/bridge/proxy_object_mediator.h"
#include "platform/critical_section.h"
#include "platform/per_thread_count.h"
#include "platform/spread_count.h"
#include "velmar/object.h"

#include <atomic>
#include <memory>

namespace anti_phishing_facade {

// The task's end of the bridge: it hands out proxies while the task is initialised, and cuts them all off
// when the task closes.
//
// Any thread may call. The mediator is never called under a lock of this class, because the task may be
// closed from under the mediator's.
class ProxyConnector
{
public:
    explicit ProxyConnector(const velmar::iObj& task) : m_task(task) {}

    // A mediator that is attached already stays, and with it the proxies that were handed out.
    void Attach(uxa::IServiceLocator* locator, velmar_uxa::IServerProxyObject* server);

    void SetInitialised(bool initialised) noexcept { m_initialised = initialised; }

    // A new proxy whose count is 0, or null.
    uxa::IObject* GetProxyObject() noexcept;

    // Around each call through the bridge, both on its thread.
    void LockProxyObject();
    void UnlockProxyObject() noexcept;
    bool IsInsideCall() const noexcept { return m_ownLockCount.Get() != 0; }

    // Fails every later call of every proxy. False when there is nothing to cut off or to wait for.
    bool CutOffProxies() noexcept;
    // The same, and then waits for the calls in progress: for ever, from inside one of them.
    void DetachProxyObject() noexcept;

private:
    using Mediator = std::shared_ptr<velmar_uxa::ProxyObjectMediator>;

    Mediator CurrentMediator();
    void WaitForProxyObjectLocks() noexcept;

    const velmar::iObj& m_task;
    std::atomic<bool> m_initialised = false;
    // The mediator is replaced only when no call is in progress, so a call reads it without the lock.
    platform::CriticalSection m_mediatorSection;
    Mediator m_mediator;
    // The calls in progress, and those of them that are on the asking thread.
    // Apart, since the task lives on the host's heap.
    const std::unique_ptr<platform::SpreadCount> m_proxyLockCount = std::make_unique<platform::SpreadCount>();
    platform::PerThreadCount m_ownLockCount;
};

} // namespace anti_phishing_facade
