/*
 * Ties the life that proxies share to the mediator, which supplies a locked server for a call and
 * is told when that life ends.
 */
#include "anti_phishing_facade/bridge/client_object.h"

#include <stdexcept>
#include <utility>

namespace velmar_uxa {

ClientObject::ClientObject(std::shared_ptr<IServerProxyObjectMediator> mediator)
    : m_mediator(std::move(mediator))
{
    if (!m_mediator)
        throw std::invalid_argument("ClientObject::ClientObject: proxyObjectMediator is null");
}

ClientObject::~ClientObject()
{
    // A constructor that throws runs no destructor, so m_mediator is set here.
    m_mediator->OnClientObjectDestroyed();
}

ServerObject ClientObject::GetServer()
{
    return m_mediator->CreateServerObject();
}

} // namespace velmar_uxa
