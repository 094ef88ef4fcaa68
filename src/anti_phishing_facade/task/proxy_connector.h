#pragma once

#include "anti_phishing_facade/bridge/proxy_object_mediator.h"
#include "anti_phishing_facade/task/proxy_locks.h"
#include "content_filtering/internal/helpers/sync/locked_object.h"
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

    // Fails every later call of every proxy, and waits for the calls in progress. From inside one of them
    // that wait would never end, so it is left to the next detach, which comes before the task goes.
    void DetachProxyObject() noexcept;

    ProxyLocks& Locks() noexcept { return m_locks; }

private:
    using Mediator = std::shared_ptr<velmar_uxa::ProxyObjectMediator>;

    Mediator CurrentMediator() { return *m_mediator.Lock(); }
    void WaitForProxyObjectLocks() noexcept;

    const velmar::iObj& m_task;
    std::atomic<bool> m_initialised = false;
    cf::helpers::LockedObject<Mediator> m_mediator;
    ProxyLocks m_locks;
};

} // namespace anti_phishing_facade
