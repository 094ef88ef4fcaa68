#pragma once

#include "uxa/rtl/trace.h"

#include <exception>

namespace cf::helpers {

// The border at which exceptions become result codes. Returns what `body` returns, kOk if that is nothing.
// A standard exception becomes kUnspecifiedError and one failure line: the `lead` parts, then its text.
template <class Body, class... Lead>
uxa::result_t Guarded(uxa::ITracer* tracer, Body&& body, const Lead&... lead)
{
    try {
        return uxa::CallForResult(body);
    } catch (const std::exception& exception) {
        uxa::Trace(tracer, uxa::kTraceError, lead..., exception.what());
        return uxa::kUnspecifiedError;
    }
}

} // namespace cf::helpers
