#include "host/imports.h"

#include "host/file.h"
#include "host/utf8.h"
#include "velmar/host_string.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace host {
namespace {

using namespace velmar;

constinit std::atomic<Imports*> current = nullptr;

Core& CurrentCore()
{
    return current.load()->core;
}

result_t Trace(const iObj*, uxa::trace_level_t level, const char* format, std::va_list* arguments)
{
    return current.load()->tracer.Trace(level, format, arguments);
}

result_t DeleteFile(cString* name, std::uint32_t)
{
    return CurrentCore().Serve(HostCall::DeleteFile,
                               [&] { RemoveFile(ToUtf8(current.load()->objects.TextOf(name))); });
}

void Sleep(std::uint32_t milliseconds)
{
    if (const auto& sleep = CurrentCore().hooks.sleep)
        sleep(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

host_time_t Time()
{
    if (const auto& now = CurrentCore().hooks.now)
        return now();
    using HostDuration = std::chrono::duration<host_time_t, std::ratio<1, kHostTimePerSecond>>;
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kHostTimeAtUnixEpoch + std::chrono::duration_cast<HostDuration>(sinceUnixEpoch).count();
}

template <class C>
std::basic_string_view<C> ViewOf(const void* buffer, std::uint32_t size)
{
    const auto* text = static_cast<const C*>(buffer);
    return {text, size == kZeroTerminated ? std::char_traits<C>::length(text) : size / sizeof(C)};
}

std::u16string Decode(const void* buffer, std::uint32_t size, CodePage codePage)
{
    if (!buffer)
        return {};
    if (codePage == CodePage::Utf16)
        return std::u16string(ViewOf<char16_t>(buffer, size));
    return ToUtf16(ViewOf<char>(buffer, size));
}

// The module never asks about a part of a field.
void RequireWholeField(const HostWideString* field, std::uint32_t first, std::uint32_t count)
{
    if (!field)
        throw HostError("No text field", kInvalidArgument);
    if (first != 0 || count != kWholeText)
        throw HostError("Not the whole text field", kNotSupported);
}

result_t AssignText(HostWideString* field, std::uint32_t first, std::uint32_t count, const void* source,
                    std::uint32_t size, CodePage codePage)
{
    return CurrentCore().Serve(HostCall::Text, [&] {
        RequireWholeField(field, first, count);
        return field->Store(Decode(source, size, codePage));
    });
}

result_t CompareText(const HostWideString* field, std::uint32_t first, std::uint32_t count, const void* other,
                     std::uint32_t size, CodePage codePage, std::uint32_t, std::uint32_t)
{
    return CurrentCore().Serve(HostCall::CompareText, [&] {
        RequireWholeField(field, first, count);
        // The module's comparisons need no memory, since it would take a failure for a difference.
        const bool same = other && codePage == CodePage::Utf16
                              ? field->view() == ViewOf<char16_t>(other, size)
                              : field->view() == Decode(other, size, codePage);
        return same ? kOk : kNotMatched;
    });
}

result_t ConvertText(void* buffer, std::uint32_t capacity, CodePage codePage, const void* source,
                     std::uint32_t sourceSize, CodePage sourceCodePage, std::uint32_t flags,
                     std::uint32_t* size)
{
    return CurrentCore().Serve(HostCall::Text, [&] {
        if (codePage == CodePage::Utf16)
            return kNotSupported;
        std::string narrow = ToUtf8(Decode(source, sourceSize, sourceCodePage));
        if (flags & ConvertTextImport::kAddTerminator)
            narrow += '\0';
        if (narrow.size() >= UINT32_MAX)
            return kOutOfMemory;
        *size = static_cast<std::uint32_t>(narrow.size());
        if (*size > capacity)
            return kBufferTooSmall;
        std::ranges::copy(narrow, static_cast<char*>(buffer));
        return kOk;
    });
}

result_t FindText(const HostWideString* field, std::uint32_t first, std::uint32_t count,
                  const void* characters, std::uint32_t size, CodePage codePage, std::uint32_t flags,
                  std::uint32_t mode, std::uint32_t* position)
{
    return CurrentCore().Serve(HostCall::Text, [&] {
        RequireWholeField(field, first, count);
        if (flags != FindTextImport::kFromEnd || mode != FindTextImport::kAnyCharacter)
            return kNotSupported;
        const std::size_t found = field->view().find_last_of(Decode(characters, size, codePage));
        *position = found < field->size() ? static_cast<std::uint32_t>(found) : FindTextImport::kAbsent;
        return kOk;
    });
}

struct Export
{
    std::uint32_t interfaceClass;
    std::uint32_t functionId;
    HostFunction function;
};

template <class Import>
Export ExportOf(typename Import::Function* function) noexcept
{
    return {Import::kInterfaceClass, Import::kFunctionId, reinterpret_cast<HostFunction>(function)};
}

} // namespace

Imports::Imports(Core& hostCore, Tracer& hostTracer, ObjectTable& hostObjects)
    : core(hostCore), tracer(hostTracer), objects(hostObjects)
{
    if (Imports* none = nullptr; !current.compare_exchange_strong(none, this))
        throw std::logic_error("a process has one local host at a time");
}

Imports::~Imports()
{
    current = nullptr;
}

HostFunction Imports::Find(std::uint32_t interfaceClass, std::uint32_t functionId) noexcept
{
    const Export exports[] = {
        ExportOf<TraceImport>(Trace),
        ExportOf<DeleteFileImport>(DeleteFile),
        ExportOf<SleepImport>(Sleep),
        ExportOf<TimeImport>(Time),
        ExportOf<AssignTextImport>(AssignText),
        ExportOf<CompareTextImport>(CompareText),
        ExportOf<ConvertTextImport>(ConvertText),
        ExportOf<FindTextImport>(FindText),
    };
    for (const Export& candidate : exports) {
        if (candidate.interfaceClass == interfaceClass && candidate.functionId == functionId)
            return candidate.function;
    }
    return nullptr;
}

} // namespace host
