#pragma once

#include "ap/trace_logger.h"

#include <atomic>
#include <concepts>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace ap {

// The process-wide sink. Reaching it takes no lock and writes nothing that other threads read, since every
// session logs.
//
// Any thread may call.
class GlobalLog
{
public:
    // The sink installed last, while a lease is held; a NullLogger before and after. A sink stays valid while
    // any lease is held, also when another has replaced it.
    static TraceLoggerI& Logger() noexcept { return *m_current.load(std::memory_order_acquire); }

private:
    friend LogLease SetTraceLogger(std::shared_ptr<TraceLoggerI> logger);
    friend struct LoggerSlot;

    static std::atomic<TraceLoggerI*> m_current;
};

// Writes log lines of one level.
//
// One thread at a time.
class LogStream
{
public:
    explicit LogStream(int level = kLogDebug) noexcept : m_level(level) {}

    // Writes one whole line; a line that the sink refuses is never formatted. A part is anything that an
    // ostream accepts, or a function without arguments that returns such a value.
    template <class... Parts>
    void WriteLine(const Parts&... parts)
    {
        const auto writer = [&](std::ostream& out) { (Put(out, parts), ...); };
        GlobalLog::Logger().writeLazily(LazyText(&writer), m_level);
    }

    // Adds to the line that the next Flush writes.
    template <class Part>
    LogStream& operator<<(const Part& part)
    {
        const auto writer = [&](std::ostream& out) { Put(out, part); };
        m_text += LazyText(&writer).Compose();
        return *this;
    }

    void Flush() { GlobalLog::Logger().write(std::exchange(m_text, {}), m_level); }

private:
    template <class Part>
    static void Put(std::ostream& out, const Part& part)
    {
        if constexpr (std::invocable<const Part&>)
            out << part();
        else
            out << part;
    }

    int m_level;
    std::string m_text;
};

} // namespace ap
