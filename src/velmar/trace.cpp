#include "velmar/trace.h"

#include "velmar/import_slot.h"

#include <cstdarg>
#include <cstdio>

namespace velmar {

result_t detail::CallHostTrace(const iObj* object, uxa::trace_level_t level, const char* markedFormat,
                               ...) noexcept
{
    auto* trace = HostImportSlot<TraceImport>::Get();
    if (!trace)
        return kUnexpected;
    std::va_list arguments;
    va_start(arguments, markedFormat);
    const result_t result = trace(object, level, markedFormat, &arguments);
    va_end(arguments);
    return result;
}

void TraceFormatted(const char* format, ...) noexcept
{
    constexpr std::size_t kCapacity = 1024;
    char line[kCapacity] = {};
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    HostTrace<"%s">(nullptr, uxa::kTraceError, line);
}

} // namespace velmar
