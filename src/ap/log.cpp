#include "ap/log.h"

#include <locale>
#include <mutex>
#include <sstream>

namespace ap {
namespace {

constinit std::mutex loggerMutex;
constinit std::weak_ptr<TraceLoggerI> currentLogger;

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
    if (auto logger = currentLogger.lock())
        return logger;
    return std::make_shared<NullLogger>();
}

void SetTraceLogger(const std::shared_ptr<TraceLoggerI>& logger)
{
    const std::scoped_lock lock(loggerMutex);
    currentLogger = logger;
    GlobalLog::m_generation.fetch_add(1, std::memory_order_release);
}

} // namespace ap
