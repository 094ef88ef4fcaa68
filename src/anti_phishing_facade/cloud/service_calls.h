#pragma once

#include "uxa/rtl/objptr.h"
#include "webnetstat/service.h"

// The calls to the cloud service. Each asks the service for its calling interface first, and gives
// kInterfaceNotSupported when the service is null or does not answer.
namespace webnetstat {

// The object's answer to the service id, or null.
uxa::objptr_t<IWebNetStat2> QueryWebNetStat2(uxa::IObject* object);

uxa::result_t SendAsyncRequest(IWebNetStat2* service, uxa::SerObjRef request,
                               IWebNetStatResponseNotify* notify = nullptr);
uxa::result_t CheckCache(IWebNetStat2* service, WebNetStatURLRequest& request, WebNetStatURLInfo& response);
uxa::result_t CancelRequest(IWebNetStat2* service, IWebNetStatResponseNotify* notify);

} // namespace webnetstat
