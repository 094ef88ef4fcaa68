#pragma once

#include "uxa/rtl/io.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"
#include "velmar/object.h"
#include "webnetstat/service.h"

namespace anti_phishing_facade {

// The framework's services, which the task takes from the host's root and passes on to its sessions.
//
// They are acquired before the first proxy is handed out, and from then on any thread may read them.
struct TaskServices
{
    // Stops at the first one that is missing, with a trace line.
    uxa::result_t Acquire(const velmar::iObj& task);

    uxa::objptr_t<uxa::IServiceLocator> locator;
    uxa::objptr_t<webnetstat::IWebNetStat2> cloud;
    uxa::objptr_t<uxa::ITemporaryIoFactory> temporaryIoFactory;
};

} // namespace anti_phishing_facade
