#pragma once

#include "host/heap.h"

#include <cstdarg>

namespace host {

// Takes the framework's lines and those of the host trace call to the trace hook. Any thread may call.
class Tracer final : public Service<uxa::ITracer>
{
public:
    Tracer(Core& core, Heap& heap) noexcept : Service(core), m_heap(heap) {}

    result_t GetBuffer(uxa::trace_level_t level, char** buffer, std::uint32_t size) override;
    result_t CommitBuffer(char* buffer, std::uint32_t length) override;

    // A format without the marker is refused with kInvalidArgument.
    result_t Trace(uxa::trace_level_t level, const char* markedFormat,
                   std::va_list* arguments) const noexcept;

private:
    bool Wants(uxa::trace_level_t level) const noexcept;

    Heap& m_heap;
};

} // namespace host
