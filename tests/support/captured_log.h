#pragma once

#include "ap/trace_logger.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace test {

// Collects the analysis library's log lines while it lives.
class CapturedLog
{
public:
    CapturedLog() = default;
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    ~CapturedLog() { m_lease = ap::SetTraceLogger(std::make_shared<ap::NullLogger>()); }

    // The texts written at that level since they were last taken.
    std::vector<std::string> Take(int level = ap::kLogDebug)
    {
        const std::scoped_lock lock(m_sink->mutex);
        return std::exchange(m_sink->lines[level], {});
    }

private:
    struct Sink : ap::TraceLoggerI
    {
        void write(const std::string& text, int level) override
        {
            const std::scoped_lock lock(mutex);
            lines[level].push_back(text);
        }
        void writeLazily(const ap::LazyText& text, int level) override { write(text.Compose(), level); }

        std::mutex mutex;
        std::map<int, std::vector<std::string>> lines;
    };

    std::shared_ptr<Sink> m_sink = std::make_shared<Sink>();
    ap::LogLease m_lease = ap::SetTraceLogger(m_sink);
};

} // namespace test
