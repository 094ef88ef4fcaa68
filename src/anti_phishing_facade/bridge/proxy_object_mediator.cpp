/*
 * Hands out the shared client object and locked servers, and tells the server when no client is
 * left. A detach only clears m_server, so later calls fail while the clients live on.
 */
#include "anti_phishing_facade/bridge/proxy_object_mediator.h"

#include <mutex>
#include <stdexcept>

namespace velmar_uxa {

ProxyObjectMediator::ProxyObjectMediator(uxa::IServiceLocator* locator, IServerProxyObject* server)
    : m_locator(locator), m_server(server)
{
    if (!locator)
        throw std::invalid_argument("ProxyObjectMediator: sl is null");
    if (!server)
        throw std::invalid_argument("ProxyObjectMediator: server is null");
}

ServerObject ProxyObjectMediator::CreateServerObject()
{
    const platform::SharedLock shared(m_section);
    // The server's lock is taken before m_section is released, so a detach cannot slip in between.
    // After a detach Create throws.
    return ServerObject::Create(m_server);
}

void ProxyObjectMediator::OnClientObjectDestroyed()
{
    const std::scoped_lock lock(m_section);
    // If a successor was made before the old client reported its end, the count goes from 2 to 1
    // and the server hears nothing.
    if (--m_clientCount != 0)
        return;
    m_client.reset();
    if (m_server)
        m_server->OnClientObjectClose();
}

std::shared_ptr<IClientProxyObject>
ProxyObjectMediator::GetClientObject(const std::shared_ptr<IServerProxyObjectMediator>& self)
{
    {
        const platform::SharedLock shared(m_section);
        if (std::shared_ptr<IClientProxyObject> client = m_client.lock())
            return client;
    }
    const std::scoped_lock lock(m_section);
    // Looked up again, since another thread may have made a client between the two locks.
    std::shared_ptr<IClientProxyObject> client = m_client.lock();
    if (!client) {
        client = std::make_shared<ClientObject>(self);
        m_client = client;
        ++m_clientCount;
    }
    return client;
}

void ProxyObjectMediator::DetachServer()
{
    const std::scoped_lock lock(m_section);
    m_server = nullptr;
}

} // namespace velmar_uxa
