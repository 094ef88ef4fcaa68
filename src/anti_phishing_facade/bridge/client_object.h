#pragma once

#include "anti_phishing_facade/bridge/server_object.h"

#include <memory>

namespace velmar_uxa {

// The mediator as a client object sees it.
struct IServerProxyObjectMediator
{
    virtual ~IServerProxyObjectMediator() = default;

    virtual ServerObject CreateServerObject() = 0;
    virtual void OnClientObjectDestroyed() = 0;
};

struct IClientProxyObject
{
    virtual ~IClientProxyObject() = default;

    // Throws once the server has detached.
    virtual ServerObject GetServer() = 0;
};

// What all proxies that are alive together share; its end is the end of the last of them.
//
// Any thread may call.
class ClientObject final : public IClientProxyObject, uxa::NonCopyable
{
public:
    explicit ClientObject(std::shared_ptr<IServerProxyObjectMediator> mediator);
    ~ClientObject() override;

    ServerObject GetServer() override;

private:
    std::shared_ptr<IServerProxyObjectMediator> m_mediator;
};

} // namespace velmar_uxa
