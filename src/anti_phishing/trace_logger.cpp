/*
 * Turns the analysis library's log calls into trace lines: a call maps its level and passes the
 * text to the tracer held since construction.
 */
#include "anti_phishing/trace_logger.h"

#include "uxa/rtl/trace.h"

#include <stdexcept>

namespace anti_phishing {
namespace {

uxa::trace_level_t ToTraceLevel(int logLevel)
{
    switch (logLevel) {
    case ap::kLogDebug:
        return uxa::kTraceDetail;
    case ap::kLogWarning:
        return uxa::kTraceNotice;
    case ap::kLogVerbose:
        return uxa::kTraceVerbose;
    // A level not listed above is traced as an error.
    default:
        return uxa::kTraceError;
    }
}

} // namespace

TraceLogger::TraceLogger(uxa::ITracer* tracer) : m_tracer(tracer)
{
    if (!tracer)
        throw std::invalid_argument("TraceLogger::TraceLogger: tracer is null");
}

void TraceLogger::write(const std::string& text, int level)
{
    uxa::Trace(m_tracer.get(), ToTraceLevel(level), text);
}

void TraceLogger::writeLazily(const ap::LazyText& text, int level)
{
    // Compose runs only if the line converts to true, so a refused line costs no text building.
    if (uxa::TraceLine line{m_tracer.get(), ToTraceLevel(level)})
        uxa::TraceStream(line).PutStdString(text.Compose());
}

} // namespace anti_phishing
