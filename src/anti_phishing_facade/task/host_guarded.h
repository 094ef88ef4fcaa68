#pragma once

#include "velmar/trace.h"

#include <exception>

namespace anti_phishing_facade {

// The border at which the task's exceptions become result codes. Returns what `body` returns, kOk if that is
// nothing. A standard exception becomes `failure` and one line, with its text for the format's "%s".
template <velmar::TraceFormat Format, uxa::trace_level_t Level = uxa::kTraceError, class Body>
uxa::result_t HostGuarded(const velmar::iObj& task, uxa::result_t failure, Body&& body)
{
    try {
        return uxa::CallForResult(body);
    } catch (const std::exception& exception) {
        velmar::HostTrace<Format>(&task, Level, exception.what());
        return failure;
    }
}

} // namespace anti_phishing_facade
