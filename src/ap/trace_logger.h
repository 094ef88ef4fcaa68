#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace ap {

enum LogLevel : int
{
    kLogDebug = 0,
    kLogWarning = 1,
    kLogVerbose = 2,
};

// The text of a log line that has not been composed yet. It only refers to the function that writes it.
class LazyText
{
public:
    template <class Writer>
    explicit LazyText(const Writer* writer) noexcept
        : m_writer(writer),
          m_call([](const void* self, std::ostream& out) { (*static_cast<const Writer*>(self))(out); })
    {}

    std::string Compose() const;

private:
    const void* m_writer;
    void (*m_call)(const void*, std::ostream&);
};

// Where the log lines of the analysis library go.
//
// Any number of threads call at once.
class TraceLoggerI
{
public:
    virtual void write(const std::string& text, int level) = 0;
    virtual ~TraceLoggerI() = default;

    // Like write, but a sink that refuses the level leaves the text uncomposed.
    virtual void writeLazily(const LazyText& text, int level) = 0;
};

class NullLogger final : public TraceLoggerI
{
public:
    void write(const std::string&, int) override {}
    void writeLazily(const LazyText&, int) override {}
};

// Keeps the process's current sink alive, whoever installed it. The sink ends with the last lease: one that
// the process itself kept would call its host while the module is being unloaded.
using LogLease = std::shared_ptr<const void>;

// Replaces the sink of the whole process, a NullLogger at first. The logger must not be null.
//
// Any thread may call.
[[nodiscard]] LogLease SetTraceLogger(std::shared_ptr<TraceLoggerI> logger);

} // namespace ap
