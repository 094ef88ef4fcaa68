#pragma once

#include "ap/trace_logger.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>

namespace ap {

// The process-wide sink.
//
// Any thread may call.
class GlobalLog
{
public:
    // Never 0, and different after each SetTraceLogger.
    static std::uint64_t Generation() noexcept { return m_generation.load(std::memory_order_acquire); }
    static std::shared_ptr<TraceLoggerI> Logger();

private:
    friend LogLease SetTraceLogger(std::shared_ptr<TraceLoggerI> logger);

    static std::atomic<std::uint64_t> m_generation;
};

// Writes log lines of one level. Code that logs for each word or link keeps one as a member: from its second
// line on it takes no lock and writes nothing that other threads read.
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
        Logger().writeLazily(LazyText(&writer), m_level);
    }

    // Adds to the line that the next Flush writes.
    template <class Part>
    LogStream& operator<<(const Part& part)
    {
        const auto writer = [&](std::ostream& out) { Put(out, part); };
        m_text += LazyText(&writer).Compose();
        return *this;
    }

    void Flush() { Logger().write(std::exchange(m_text, {}), m_level); }

private:
    template <class Part>
    static void Put(std::ostream& out, const Part& part)
    {
        if constexpr (std::invocable<const Part&>)
            out << part();
        else
            out << part;
    }

    TraceLoggerI& Logger()
    {
        if (const std::uint64_t generation = GlobalLog::Generation(); generation != m_generation)
            [[unlikely]] {
            m_logger = GlobalLog::Logger();
            m_generation = generation;
        }
        return *m_logger;
    }

    int m_level;
    std::string m_text;
    std::shared_ptr<TraceLoggerI> m_logger;
    std::uint64_t m_generation = 0;
};

} // namespace ap
