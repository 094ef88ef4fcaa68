#pragma once

#include "uxa/rtl/exception.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"

// Typed ways to ask a locator for a service and an object for an interface.
namespace uxa {

namespace detail {

template <class I>
result_t AskLocator(IServiceLocator& locator, objptr_t<I>& service, iid_t iid)
{
    void* answer = nullptr;
    const result_t result = locator.GetInterface(iid, 0, &answer);
    service = objptr_t<I>::adopt(Failed(result) ? nullptr : static_cast<I*>(answer));
    return result;
}

[[noreturn]] inline void ThrowNoInterface(result_t result)
{
    throw SystemException(__FILE__, __LINE__, u"Can't get interface", result);
}

} // namespace detail

// Returns the locator's answer, or kNotFound for a success that gives no service; `service` is null after a
// failure.
template <class I>
result_t GetInterface(IServiceLocator& locator, objptr_t<I>& service, iid_t iid = I::kIid)
{
    const result_t result = detail::AskLocator(locator, service, iid);
    return Succeeded(result) && !service ? kNotFound : result;
}

// Throws for a refusal, with the locator's code. A success without a service gives null, for the caller to
// judge.
template <class I>
objptr_t<I> GetInterfaceChecked(IServiceLocator& locator)
{
    objptr_t<I> service;
    if (const result_t result = detail::AskLocator(locator, service, I::kIid); Failed(result))
        detail::ThrowNoInterface(result);
    return service;
}

// The same, and a success without a service throws too, with kNotFound.
template <class I>
objptr_t<I> GetInterfaceRequired(IServiceLocator& locator)
{
    objptr_t<I> service;
    if (const result_t result = GetInterface(locator, service); Failed(result))
        detail::ThrowNoInterface(result);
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
