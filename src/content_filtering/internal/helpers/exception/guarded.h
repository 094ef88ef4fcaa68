#pragma once

#include "uxa/rtl/trace.h"

#include <exception>
#include <type_traits>

namespace cf::helpers {

// The border at which exceptions become result codes. Returns what `body` returns, kOk if that is nothing.
// A standard exception becomes kUnspecifiedError and one failure line: the `lead` parts, then its text.
template <class Body, class... Lead>
uxa::result_t Guarded(uxa::ITracer* tracer, Body&& body, const Lead&... lead)
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            return uxa::kOk;
        } else {
            return body();
        }
    } catch (const std::exception& exception) {
        uxa::Trace(tracer, uxa::kTraceError, lead..., exception.what());
        return uxa::kUnspecifiedError;
    }
}

} // namespace cf::helpers
