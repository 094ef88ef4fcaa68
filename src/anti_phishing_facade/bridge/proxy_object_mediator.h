#pragma once

#include "anti_phishing_facade/bridge/client_object.h"
#include "platform/shared_section.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"

#include <cstddef>
#include <memory>

namespace velmar_uxa {

// The mediator as the server sees it.
struct IClientProxyObjectMediator
{
    virtual ~IClientProxyObjectMediator() = default;

    // The live client object, or a new one that keeps `self`, this very mediator. Never empty.
    virtual std::shared_ptr<IClientProxyObject>
    GetClientObject(const std::shared_ptr<IServerProxyObjectMediator>& self) = 0;

    // For good. Once it has returned, the server gets no new proxy lock and no notice.
    virtual void DetachServer() = 0;
};

// The one place that knows whether the server is still there. It may outlive the server.
//
// Any thread may call. The server's LockProxyObject and OnClientObjectClose run under the mediator's lock,
// which the latter may enter again. Calls share the lock: only a new client object, the last one's end and
// the detach hold it alone.
class ProxyObjectMediator final : public IServerProxyObjectMediator,
                                  public IClientProxyObjectMediator,
                                  uxa::NonCopyable
{
public:
    ProxyObjectMediator(uxa::IServiceLocator* locator, IServerProxyObject* server);

    uxa::IServiceLocator* Locator() const noexcept { return m_locator.get(); }

    ServerObject CreateServerObject() override;
    void OnClientObjectDestroyed() override;

    std::shared_ptr<IClientProxyObject>
    GetClientObject(const std::shared_ptr<IServerProxyObjectMediator>& self) override;
    void DetachServer() override;

private:
    const uxa::objptr_t<uxa::IServiceLocator> m_locator;
    platform::SharedSection m_section;
    IServerProxyObject* m_server;
    std::weak_ptr<IClientProxyObject> m_client;
    // Above 1 while a client object has a successor but has not reported its own end yet.
    std::size_t m_clientCount = 0;
};

} // namespace velmar_uxa
