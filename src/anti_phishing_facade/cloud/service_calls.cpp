/*
 * Forwards calls to the cloud service through one template, Call, which asks the given pointer for
 * IWebNetStat2 again before it invokes the chosen method, so a service that does not answer gives
 * a result code instead of a call through null.
 */
#include "anti_phishing_facade/cloud/service_calls.h"

#include "uxa/rtl/objclient.h"

namespace webnetstat {
namespace {

template <class Operation, class... Args>
uxa::result_t Call(IWebNetStat2* service, Operation operation, Args... args)
{
    // Kept in a local, so that the pointer asked for lasts until the call has returned.
    const auto callable = uxa::QueryInterface<IWebNetStat2>(service);
    return callable ? (*callable.*operation)(args...) : uxa::kInterfaceNotSupported;
}

} // namespace

uxa::objptr_t<IWebNetStat2> QueryWebNetStat2(uxa::IObject* object)
{
    // Asks by service id, where Call asks for the interface alone.
    return uxa::QueryInterface<IWebNetStat2>(object, IWebNetStat2::kServiceId);
}

uxa::result_t SendAsyncRequest(IWebNetStat2* service, uxa::SerObjRef request,
                               IWebNetStatResponseNotify* notify)
{
    return Call(service, &IWebNetStat2::SendAsyncRequest, request, notify);
}

uxa::result_t CheckCache(IWebNetStat2* service, WebNetStatURLRequest& request, WebNetStatURLInfo& response)
{
    return Call(service, &IWebNetStat2::CheckCache, uxa::MakeSerObjRef(request),
                uxa::MakeSerObjRef(response));
}

uxa::result_t CancelRequest(IWebNetStat2* service, IWebNetStatResponseNotify* notify)
{
    return Call(service, &IWebNetStat2::CancelRequest, notify);
}

} // namespace webnetstat
