#include "ap/log.h"

#include <locale>
#include <mutex>
#include <sstream>
#include <vector>

namespace ap {
namespace {

constinit NullLogger nullLogger;
constinit std::mutex loggerMutex;

} // namespace

// What all leases own together: every sink installed while one was held, since a line may still be writing
// to one that was replaced.
struct LoggerSlot
{
    LoggerSlot() = default;
    LoggerSlot(const LoggerSlot&) = delete;
    LoggerSlot& operator=(const LoggerSlot&) = delete;

    // The sinks go after the lock, since their end calls the host.
    ~LoggerSlot()
    {
        const std::scoped_lock lock(loggerMutex);
        // A slot that came after this one has its own sink installed.
        if (!sinks.empty() && GlobalLog::m_current.load() == sinks.back().get())
            GlobalLog::m_current.store(&nullLogger, std::memory_order_release);
    }

    std::vector<std::shared_ptr<TraceLoggerI>> sinks;
};

namespace {

constinit std::weak_ptr<LoggerSlot> leasedSlot;

} // namespace

std::string LazyText::Compose() const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    m_call(m_writer, out);
    return std::move(out).str();
}

constinit std::atomic<TraceLoggerI*> GlobalLog::m_current = &nullLogger;

LogLease SetTraceLogger(std::shared_ptr<TraceLoggerI> logger)
{
    // Both end outside the lock, which their end takes.
    auto fresh = std::make_shared<LoggerSlot>();
    fresh->sinks.reserve(1);
    std::shared_ptr<LoggerSlot> slot;

    const std::scoped_lock lock(loggerMutex);
    slot = leasedSlot.lock();
    if (!slot)
        leasedSlot = slot = std::move(fresh);
    TraceLoggerI* const sink = logger.get();
    slot->sinks.push_back(std::move(logger));
    GlobalLog::m_current.store(sink, std::memory_order_release);
    return slot;
}

} // namespace ap
