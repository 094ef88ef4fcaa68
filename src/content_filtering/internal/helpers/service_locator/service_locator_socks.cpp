#include "content_filtering/internal/helpers/service_locator/service_locator_socks.h"

#include "content_filtering/internal/helpers/exception/logic_error.h"
#include "content_filtering/internal/helpers/tracer/tracer_socks.h"

namespace cf {

template <class I>
uxa::objptr_t<uxa::IServiceLocator> ServiceLocatorSocks<I>::Create(uxa::IServiceLocator* locator, I* service)
{
    if (!locator)
        throw helpers::LogicError(__FILE__, __LINE__,
                                  "ServiceLocatorSocks::Create(): service locator requiered");
    if (!service)
        throw helpers::LogicError(
            __FILE__, __LINE__,
            "ServiceLocatorSocks::Create(): what is these socks about without interface?");

    uxa::objptr_t<uxa::IServiceLocator> socks;
    const uxa::result_t result = uxa::Object<ServiceLocatorSocks, uxa::SimpleObjectFactory>::CreateInstance(
        locator, socks.put(), service);
    if (uxa::Failed(result))
        throw uxa::SystemException(__FILE__, __LINE__,
                                   u"ServiceLocatorSocks::Create(): failed to create an object", result);
    return socks;
}

template <class I>
uxa::result_t ServiceLocatorSocks<I>::GetInterface(uxa::iid_t iid, std::uint32_t reserved, void** object)
{
    if (!object)
        return uxa::kInvalidArgument;
    if (iid == I::kIid)
        *object = uxa::objptr_t<I>(m_service).detach();
    else if (iid == uxa::IServiceLocator::kIid)
        *object = uxa::objptr_t<uxa::IServiceLocator>(Locator()).detach();
    else
        return Locator()->GetInterface(iid, reserved, object);
    return uxa::kOk;
}

template class ServiceLocatorSocks<uxa::ITracer>;

uxa::objptr_t<uxa::IServiceLocator> WithTracePrefix(const char* prefix, uxa::IServiceLocator* locator)
{
    return ServiceLocatorSocks<uxa::ITracer>::Create(locator, TracerSocks::Create(prefix, locator).get());
}

} // namespace cf
