#include "content_filtering/internal/helpers/exception/exception_dispatcher.h"

#include "content_filtering/internal/helpers/exception/logic_error.h"
#include "uxa/rtl/exception.h"
#include "uxa/rtl/trace.h"

#include <boost/exception/get_error_info.hpp>

#include <new>
#include <stdexcept>

namespace cf::helpers {

ExceptionDispatcher::ExceptionDispatcher(uxa::ITracer* tracer) : m_tracer(tracer)
{
    if (!tracer)
        throw LogicError(__FILE__, __LINE__, "Null tracer parameter");
}

uxa::result_t ExceptionDispatcher::Dispatch(const char* signature) const
{
    const auto trace = [this](const auto&... parts) {
        uxa::Trace(m_tracer.get(), uxa::kTraceError, parts...);
    };
    try {
        throw;
    } catch (const LogicError& error) {
        trace(signature, ": ", error.what());
        const int* result = boost::get_error_info<except_info::ResultT_>(error);
        return result ? *result : uxa::kUnexpected;
    } catch (const std::bad_alloc& error) {
        trace(signature, ": ", "Not enough memory ", error.what());
        return uxa::kOutOfMemory;
    } catch (const std::invalid_argument& error) {
        trace(signature, ": ", "Invalid argument ", error.what());
        return uxa::kInvalidArgument;
    } catch (const uxa::SystemException& error) {
        trace(uxa::ExceptionToText(error));
        return error.GetResultCode();
    } catch (const std::exception& error) {
        trace(signature, ": ", error.what());
        return uxa::kUnspecifiedError;
    }
}

} // namespace cf::helpers
