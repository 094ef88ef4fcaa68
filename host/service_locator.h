#pragma once

#include "host/core.h"

#include <map>

namespace host {

// Refuses an id that it has no service for with kNotFound. Any thread may ask.
class ServiceLocator final : public Service<uxa::IServiceLocator>
{
public:
    using Service::Service;

    // Adds, replaces or, with null, removes a service, which stays its owner's. Only while nobody asks.
    void Set(uxa::iid_t iid, uxa::IObject* service) { m_services[iid] = service; }

    result_t GetInterface(uxa::iid_t iid, std::uint32_t, void** object) override
    {
        return m_core.Hand(HostCall::GetInterface, object, [&] {
            const auto found = m_services.find(iid);
            if (found == m_services.end() || !found->second)
                return kNotFound;
            *object = uxa::objptr_t<uxa::IObject>(found->second).detach();
            return kOk;
        });
    }

private:
    std::map<uxa::iid_t, uxa::IObject*> m_services;
};

} // namespace host
