#include "anti_phishing_facade/task/task_services.h"

#include "uxa/rtl/objclient.h"
#include "velmar/binding.h"
#include "velmar/root.h"
#include "velmar/trace.h"

namespace anti_phishing_facade {

using namespace velmar;
using uxa::kTraceError;

result_t TaskServices::Acquire(const iObj& task)
{
    locator = static_cast<uxa::IServiceLocator*>(Root()->propGetPtr(pgSERVICE_LOCATOR));
    if (!locator) {
        HostTrace<"ObjectInitDone: propGetPtr(pgSERVICE_LOCATOR) fail!">(&task, kTraceError);
        return kNotSupported;
    }
    if (const result_t result = GetInterface(*locator, cloud, webnetstat::IWebNetStat2::kServiceId);
        Failed(result)) {
        HostTrace<"ObjectInitDone: GetInterface webnetstat::IWebNetStat2 fail: %d">(&task, kTraceError,
                                                                                    result);
        return kHostInterfaceNotFound;
    }
    if (const result_t result = GetInterface(*locator, temporaryIoFactory); Failed(result)) {
        HostTrace<"ObjectInitDone: GetInterface ITemporaryIoFactory fail: %08X">(&task, kTraceError, result);
        return kHostInterfaceNotFound;
    }
    return kOk;
}

} // namespace anti_phishing_facade
