#include "ap/log.h"

#include <locale>
#include <mutex>
#include <sstream>

namespace ap {
namespace {

// What all leases own together.
struct LoggerSlot
{
    std::shared_ptr<TraceLoggerI> logger;
};

constinit std::mutex loggerMutex;
constinit std::weak_ptr<LoggerSlot> leasedSlot;

} // namespace

std::string LazyText::Compose() const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    m_call(m_writer, out);
    return std::move(out).str();
}

constinit std::atomic<std::uint64_t> GlobalLog::m_generation = 1;

std::shared_ptr<TraceLoggerI> GlobalLog::Logger()
{
    const std::scoped_lock lock(loggerMutex);
    if (const auto slot = leasedSlot.lock())
        return slot->logger;
    return std::make_shared<NullLogger>();
}

LogLease SetTraceLogger(std::shared_ptr<TraceLoggerI> logger)
{
    const std::scoped_lock lock(loggerMutex);
    std::shared_ptr<LoggerSlot> slot = leasedSlot.lock();
    if (!slot)
        leasedSlot = slot = std::make_shared<LoggerSlot>();
    // The old sink leaves with the argument, after the lock, since its end calls the host.
    slot->logger.swap(logger);
    GlobalLog::m_generation.fetch_add(1, std::memory_order_release);
    return slot;
}

} // namespace ap
