#pragma once

#include "uxa/rtl/exception.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"

// Typed ways to ask a locator for a service and an object for an interface.
namespace uxa {

// Returns the locator's answer; `service` is null after a failure.
template <class I>
result_t GetInterface(IServiceLocator& locator, objptr_t<I>& service, iid_t iid = I::kIid)
{
    void* answer = nullptr;
    const result_t result = locator.GetInterface(iid, 0, &answer);
    service = objptr_t<I>::adopt(Failed(result) ? nullptr : static_cast<I*>(answer));
    return result;
}

template <class I>
objptr_t<I> GetInterfaceChecked(IServiceLocator& locator)
{
    objptr_t<I> service;
    if (const result_t result = GetInterface(locator, service); Failed(result))
        throw SystemException(__FILE__, __LINE__, u"Can't get interface", result);
    return service;
}

// Null when the object is null or does not answer the id.
template <class I, class Source>
objptr_t<I> QueryInterface(Source* object, iid_t iid = I::kIid)
{
    void* answer = nullptr;
    if (!object || Failed(object->QueryInterface(iid, &answer)))
        return nullptr;
    return objptr_t<I>::adopt(static_cast<I*>(answer));
}

} // namespace uxa
