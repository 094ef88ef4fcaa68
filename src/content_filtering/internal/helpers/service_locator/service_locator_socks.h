#pragma once

#include "uxa/rtl/objbase.h"

namespace cf {

// A locator that answers the id of `I` with a service of its own and leaves the rest to an inner locator.
//
// Any thread may call.
template <class I>
class ServiceLocatorSocks : public uxa::IServiceLocator,
                            public uxa::ObjectRootEx<uxa::StoreServiceStrategy>,
                            uxa::NonCopyable
{
public:
    using Interfaces = uxa::InterfaceMap<uxa::IServiceLocator>;

    static uxa::objptr_t<uxa::IServiceLocator> Create(uxa::IServiceLocator* locator, I* service);

    uxa::result_t GetInterface(uxa::iid_t iid, std::uint32_t reserved, void** object) override;

protected:
    ServiceLocatorSocks(uxa::IServiceLocator* locator, I* service) : ObjectRootEx(locator), m_service(service)
    {}

private:
    uxa::objptr_t<I> m_service;
};

extern template class ServiceLocatorSocks<uxa::ITracer>;

// A locator like the given one, except that every line of its tracer opens with the prefix and a tab.
uxa::objptr_t<uxa::IServiceLocator> WithTracePrefix(const char* prefix, uxa::IServiceLocator* locator);

} // namespace cf
