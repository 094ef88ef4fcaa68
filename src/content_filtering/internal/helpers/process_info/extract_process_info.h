#pragma once

#include "content_filtering/internal/helpers/exception/exception_dispatcher.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"
#include "webnetstat/records.h"

#include <cstdint>

namespace cf {

// The hash, size and name of the program that a process runs. Throws on every failure.
webnetstat::ApplicationInfo ExtractProcessInfo(std::uint32_t pid, uxa::IServiceLocator* locator);

// The same, with a failure traced and returned as a code; `application` is then left as it was.
uxa::result_t TryExtractProcessInfo(std::uint32_t pid, uxa::objptr_t<uxa::IServiceLocator> locator,
                                    webnetstat::ApplicationInfo& application,
                                    const helpers::ExceptionDispatcher& dispatcher);

} // namespace cf
