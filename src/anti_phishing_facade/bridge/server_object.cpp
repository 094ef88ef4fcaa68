/*
 * Rejects a null server, which is what a detach leaves behind, before any lock is taken.
 */
#include "anti_phishing_facade/bridge/server_object.h"

#include <stdexcept>

namespace velmar_uxa {

ServerObject ServerObject::Create(IServerProxyObject* server)
{
    if (!server)
        throw std::invalid_argument("ServerObject::Create: server is null");
    return ServerObject(*server);
}

} // namespace velmar_uxa
