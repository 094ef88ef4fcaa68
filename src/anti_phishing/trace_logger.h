#pragma once

#include "ap/trace_logger.h"
#include "uxa/rtl/non_copyable.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"

namespace anti_phishing {

// Passes the analysis library's log lines on to a tracer.
//
// Any thread may call.
class TraceLogger final : public ap::TraceLoggerI, uxa::NonCopyable
{
public:
    explicit TraceLogger(uxa::ITracer* tracer);

    void write(const std::string& text, int level) override;
    void writeLazily(const ap::LazyText& text, int level) override;

private:
    uxa::objptr_t<uxa::ITracer> m_tracer;
};

} // namespace anti_phishing
