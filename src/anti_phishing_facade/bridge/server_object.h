#pragma once

#include "anti_phishing_facade/bridge/server_proxy_object.h"
#include "uxa/rtl/non_copyable.h"

namespace velmar_uxa {

// The server for the time of one call: it holds a proxy lock. It lives on the caller's stack, so a call
// allocates nothing.
class ServerObject : uxa::NonCopyable
{
public:
    // Throws std::invalid_argument for a null server.
    static ServerObject Create(IServerProxyObject* server);

    ~ServerObject() { m_server.UnlockProxyObject(); }

    IServerProxyObject& Server() const noexcept { return m_server; }

private:
    explicit ServerObject(IServerProxyObject& server) : m_server(server) { server.LockProxyObject(); }

    IServerProxyObject& m_server;
};

} // namespace velmar_uxa
