/*
 * Takes trace lines to the hook in two ways. GetBuffer opens or resizes a buffer that the caller
 * fills, and CommitBuffer reports the line and frees it; Trace formats a line by itself. The
 * caller's pointer lies behind the stored level, so every heap call here must step back to the
 * start of the block.
 */
#include "host/tracer.h"

#include "host/trace_format.h"

#include <cstring>

namespace host {
namespace {

// A line's level is kept in front of its buffer.
constexpr std::size_t kLevelSize = sizeof(uxa::trace_level_t);

} // namespace

result_t Tracer::GetBuffer(uxa::trace_level_t level, char** buffer, std::uint32_t size)
{
    // A buffer that exists is resized whatever `level` says, and keeps the level it was opened
    // with.
    const bool opens = *buffer == nullptr;
    if (opens && !Wants(level))
        return kFalse;
    // Success with a null buffer is a possible answer, so a caller has to look at the pointer too.
    if (m_core.GivesNothing(HostCall::Allocate)) {
        *buffer = nullptr;
        return kOk;
    }
    auto* block =
        static_cast<char*>(m_heap.Reallocate(opens ? nullptr : *buffer - kLevelSize, kLevelSize + size));
    if (!block)
        return kOutOfMemory;
    if (opens)
        std::memcpy(block, &level, kLevelSize);
    *buffer = block + kLevelSize;
    return kOk;
}

result_t Tracer::CommitBuffer(char* buffer, std::uint32_t length)
{
    if (!buffer)
        return kInvalidArgument;
    uxa::trace_level_t level = 0;
    std::memcpy(&level, buffer - kLevelSize, kLevelSize);
    // The result waits until the buffer is freed, because the hook reads the line from it.
    const result_t result = velmar::ResultOf([&] { m_core.hooks.trace(level, {buffer, length}); });
    m_heap.Free(buffer - kLevelSize);
    return result;
}

result_t Tracer::Trace(uxa::trace_level_t level, const char* markedFormat,
                       std::va_list* arguments) const noexcept
{
    if (!Wants(level))
        return kFalse;
    const std::string_view format = markedFormat;
    if (!format.starts_with(velmar::TraceFormatMarker))
        return kInvalidArgument;
    return velmar::ResultOf([&] {
        m_core.hooks.trace(level, FormatTrace(format.substr(velmar::TraceFormatMarker.size()), arguments));
    });
}

bool Tracer::Wants(uxa::trace_level_t level) const noexcept
{
    return level <= m_core.hooks.traceLevel && m_core.hooks.trace;
}

} // namespace host
