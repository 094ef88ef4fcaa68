#include "content_filtering/internal/helpers/text/icu_initializer.h"

#include "content_filtering/internal/helpers/sync/locked_object.h"
#include "uxa/rtl/exception.h"

#include <unicode/uclean.h>
#include <unicode/ucnv.h>

namespace cf::helpers {
namespace {

constinit LockedObject<bool> g_icuStarted;

bool SampleConversionWorks()
{
    constexpr char kSample[] = "abcdef";
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convert("utf-16", "utf-8", nullptr, 0, kSample, sizeof(kSample), &status);
    // Without a target ICU only measures, and reports that as an overflow.
    return U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR;
}

} // namespace

void IcuInitializer()
{
    const auto started = g_icuStarted.Lock();
    if (*started)
        return;

    UErrorCode status = U_ZERO_ERROR;
    u_init(&status);
    if (U_FAILURE(status))
        throw uxa::SystemException(__FILE__, __LINE__, u"Failed to initialize ICU", uxa::kUnspecifiedError);
    if (!SampleConversionWorks())
        throw uxa::SystemException(__FILE__, __LINE__, u"Failed to run sample ICU call",
                                   uxa::kUnspecifiedError);
    *started = true;
}

} // namespace cf::helpers
