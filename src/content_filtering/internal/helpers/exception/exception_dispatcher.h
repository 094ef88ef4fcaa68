#pragma once

#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"

namespace cf::helpers {

// Turns an exception caught inside a helper into a result code and one failure line.
//
// Any thread may call.
class ExceptionDispatcher
{
public:
    explicit ExceptionDispatcher(uxa::ITracer* tracer);

    // For a catch handler. An exception that is no std::exception flies on.
    uxa::result_t Dispatch(const char* signature) const;

private:
    uxa::objptr_t<uxa::ITracer> m_tracer;
};

} // namespace cf::helpers
