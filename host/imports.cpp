/*
 * Implements the functions that a module imports and finds them by interface class and function
 * id. They reach their host through current, which the Imports constructor sets and its destructor
 * clears, so an Imports must exist for as long as the module can call. Those that return a result
 * run their body in ResultOf or Serve and check the arguments with Require before they do the
 * work. Text comes in with a size and an encoding, becomes UTF-16 through Decode, and is turned
 * into UTF-8 for ConvertText and DeleteFile.
 */
#include "host/imports.h"

#include "host/file.h"
#include "host/readings.h"
#include "host/utf8.h"
#include "velmar/host_string.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace host {
namespace {

using namespace velmar;

constinit std::atomic<Imports*> current = nullptr;

// The host's own copy of the fixed words of the calls, which a change on the module's side does not change.
// The module sleeps only while it waits for the end of its last bridge call, in steps of this many.
constexpr std::uint32_t kShutDownPollMilliseconds = 250;
constexpr std::uint32_t kWholeField = 0xFFFF;
constexpr std::uint32_t kConvertWithTerminator = 0x10000;
constexpr std::uint32_t kFindFromTheEnd = 0x100000;
constexpr std::uint32_t kFindAnyOfTheCharacters = 1;

Core& CurrentCore()
{
    return current.load()->core;
}

void Require(bool met, std::string_view what)
{
    CurrentCore().Require(met, what);
}

void RequireOf(std::string_view call, bool met, std::string_view what)
{
    CurrentCore().Require(met, [&] { return std::string(call) + ": " + std::string(what); });
}

bool IsCodePage(CodePage codePage)
{
    using namespace readings;
    return codePage == kUtf16 || codePage == kHostText || codePage == kClientText;
}

result_t Trace(const iObj* object, uxa::trace_level_t level, const char* format, std::va_list* arguments)
{
    return ResultOf([&] {
        Require(!object || object == CurrentCore().task.load(),
                "Trace: on behalf of an object that is not the task");
        Require(format && std::strncmp(format, TraceFormatMarker.data(), TraceFormatMarker.size()) == 0,
                "Trace: a format without the marker");
        return current.load()->tracer.Trace(level, format, arguments);
    });
}

result_t DeleteFile(cString* name, std::uint32_t reserved)
{
    return CurrentCore().Serve(HostCall::DeleteFile, [&] {
        Require(reserved == 0, "DeleteFile: a reserved word that is not 0");
        RemoveFile(ToUtf8(current.load()->objects.TextOf(name)));
    });
}

void Sleep(std::uint32_t milliseconds)
{
    // Sleep has no result to carry a failure, so ResultOf keeps it in here and the wait goes on
    // with whatever time was given.
    ResultOf([&] { Require(milliseconds == kShutDownPollMilliseconds, "Sleep: not for 250 ms"); });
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
    // Whole host ticks since 1970, moved to the host's epoch: 1.5 s after the Unix epoch gives
    // kHostTimeAtUnixEpoch plus one and a half times kHostTimePerSecond. A fraction of a tick is
    // dropped.
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kHostTimeAtUnixEpoch + std::chrono::duration_cast<HostDuration>(sinceUnixEpoch).count();
}

template <class C>
std::basic_string_view<C> ViewOf(const void* buffer, std::uint32_t size)
{
    const auto* text = static_cast<const C*>(buffer);
    // size counts bytes, not characters: 10 bytes are 5 char16_t, and 11 bytes also give 5, since
    // the odd one is dropped. kZeroTerminated starts a search for the terminator instead, so the
    // buffer must have one.
    return {text, size == kZeroTerminated ? std::char_traits<C>::length(text) : size / sizeof(C)};
}

std::u16string Decode(const void* buffer, std::uint32_t size, CodePage codePage)
{
    // Null is an empty text whatever the size says, which also keeps null from ViewOf.
    if (!buffer)
        return {};
    if (codePage == CodePage::Utf16)
        return std::u16string(ViewOf<char16_t>(buffer, size));
    return ToUtf16(ViewOf<char>(buffer, size));
}

// The module only ever works on a whole field.
void RequireWholeField(std::string_view call, const HostWideString* field, std::uint32_t first,
                       std::uint32_t count, CodePage codePage)
{
    RequireOf(call, field, "no text field");
    RequireOf(call, first == 0 && count == kWholeField, "not the whole text field");
    RequireOf(call, IsCodePage(codePage), "no such encoding");
}

result_t AssignText(HostWideString* field, std::uint32_t first, std::uint32_t count, const void* source,
                    std::uint32_t size, CodePage codePage)
{
    return CurrentCore().Serve(HostCall::Text, [&] {
        RequireWholeField("AssignText", field, first, count, codePage);
        const result_t result = field->Store(Decode(source, size, codePage));
        // Noted only once the text is stored, so that ConvertText can later hold the module to the
        // encoding that this text came in.
        if (Succeeded(result))
            readings::Note(field->view(), codePage);
        return result;
    });
}

result_t CompareText(const HostWideString* field, std::uint32_t first, std::uint32_t count, const void* other,
                     std::uint32_t size, CodePage codePage, std::uint32_t flags, std::uint32_t reserved)
{
    return CurrentCore().Serve(HostCall::CompareText, [&] {
        RequireWholeField("CompareText", field, first, count, codePage);
        Require(flags == 0 && reserved == 0, "CompareText: flags or a reserved word that are not 0");
        // The module's comparisons need no memory, since it would take a failure for a difference.
        const bool same = other && codePage == CodePage::Utf16
                              ? field->view() == ViewOf<char16_t>(other, size)
                              : field->view() == Decode(other, size, codePage);
        // A null other was decoded to an empty text, so it matches only an empty field.
        return same ? kOk : kNotMatched;
    });
}

result_t ConvertText(void* buffer, std::uint32_t capacity, CodePage codePage, const void* source,
                     std::uint32_t sourceSize, CodePage sourceCodePage, std::uint32_t flags,
                     std::uint32_t* size)
{
    return CurrentCore().Serve(HostCall::Text, [&] {
        Require(sourceCodePage == readings::kUtf16 && flags == kConvertWithTerminator && size,
                "ConvertText: not from UTF-16 into a terminated text");
        const std::u16string text = Decode(source, sourceSize, sourceCodePage);
        Require(codePage == readings::NarrowEncodingOf(text),
                "ConvertText: into another encoding than the text's");
        std::string narrow = ToUtf8(text);
        narrow += '\0';
        if (narrow.size() >= UINT32_MAX)
            return kOutOfMemory;
        *size = static_cast<std::uint32_t>(narrow.size());
        // size is set before this test, so a caller can ask first and then bring enough room:
        // "abc" needs 4 with its terminator, and a capacity of 3 gets kBufferTooSmall, a size of 4
        // and an untouched buffer.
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
        RequireWholeField("FindText", field, first, count, codePage);
        Require(size == kZeroTerminated && flags == kFindFromTheEnd && mode == kFindAnyOfTheCharacters &&
                    position,
                "FindText: not the last of terminated characters");
        // For "a/b/c" and the characters "/" this is 3. Without a hit it is npos, which is not
        // below the field's size, so the module gets kAbsent, as it does for an empty field.
        const std::size_t found = field->view().find_last_of(Decode(characters, size, codePage));
        *position = found < field->size() ? static_cast<std::uint32_t>(found) : FindTextImport::kAbsent;
        return kOk;
    });
}

// The parameter type makes the compiler check each function against its import's signature. The
// cast erases that type, so whoever calls the function has to cast back to it first.
template <class Import>
Imports::Export ExportOf(std::uint32_t interfaceClass, std::uint32_t functionId, std::uint32_t flag,
                         typename Import::Function* function) noexcept
{
    return {interfaceClass, functionId, flag, reinterpret_cast<HostFunction>(function)};
}

} // namespace

Imports::Imports(Core& hostCore, Tracer& hostTracer, ObjectTable& hostObjects)
    : core(hostCore), tracer(hostTracer), objects(hostObjects)
{
    // Takes the place in one step. On a throw the destructor doesn't run, so the other host stays
    // in current.
    if (Imports* none = nullptr; !current.compare_exchange_strong(none, this))
        throw std::logic_error("a process has one local host at a time");
    // Only after the place is taken, or a refused second host would wipe the readings of the
    // first.
    readings::Forget();
}

Imports::~Imports()
{
    // From here on an import would find null, so the module's last call must be over.
    current = nullptr;
}

const Imports::Export* Imports::Find(std::uint32_t interfaceClass, std::uint32_t functionId) noexcept
{
    // The host's own copy of the ids and flags, which a change on the module's side does not change.
    static const Export exports[] = {
        ExportOf<TraceImport>(1, 0x5EC5256C, 2, Trace),
        ExportOf<SleepImport>(5, 0xF08380B6, 0, Sleep),
        ExportOf<TimeImport>(5, 0x3A5A2BBE, 0, Time),
        ExportOf<DeleteFileImport>(3, 0xF207330E, 0, DeleteFile),
        ExportOf<AssignTextImport>(38, 0x0A02700B, 0, AssignText),
        ExportOf<CompareTextImport>(38, 0xCB15477B, 0, CompareText),
        ExportOf<ConvertTextImport>(38, 0x10A92E27, 0, ConvertText),
        ExportOf<FindTextImport>(38, 0x7CA05251, 0, FindText),
    };
    // Both ids must match, as several functions share a class; the flag is not looked at here. The
    // table is static, so the pointer returned stays valid after an Imports is gone.
    const auto found = std::ranges::find_if(exports, [&](const Export& candidate) {
        return candidate.interfaceClass == interfaceClass && candidate.functionId == functionId;
    });
    return found == std::end(exports) ? nullptr : found;
}

} // namespace host
