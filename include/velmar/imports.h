#pragma once

#include "uxa/rtl/services.h"
#include "velmar/result.h"

#include <cstdarg>
#include <cstdint>
#include <string_view>

// The plain functions that the host hands out by id. None throws, and any thread may call them.
namespace velmar {

struct iObj;
struct cString;
class HostWideString;

// Any imported function, until it is cast back to its own type.
using HostFunction = void (*)();

// A table of rows ends with a row of zeros.
struct HostImportRow
{
    HostFunction* slot = nullptr;
    std::uint32_t interfaceClass = 0;
    std::uint32_t functionId = 0;
};

// With this flag the host does not count a function that it lacks as an error of the module.
constexpr std::uint32_t kOptionalImport = 2;

template <std::uint32_t InterfaceClass, std::uint32_t FunctionId, std::uint32_t Flag = 0>
struct Import
{
    static constexpr std::uint32_t kInterfaceClass = InterfaceClass;
    static constexpr std::uint32_t kFunctionId = FunctionId;
    static constexpr std::uint32_t kFlag = Flag;
};

constexpr std::uint32_t kTraceFunctions = 1;
constexpr std::uint32_t kFileFunctions = 3;
constexpr std::uint32_t kSystemFunctions = 5;
constexpr std::uint32_t kTextFunctions = 38;

// Stands directly in front of every trace format.
constexpr std::string_view TraceFormatMarker = "\x01\xD8\xAD\xFE\x9F\xDA\xC9\xBF";

// `format` is the address of the marker. Besides printf's conversions there are "%terr", the text of a result
// code, and "%S", a UTF-16 text.
struct TraceImport : Import<kTraceFunctions, 0x5EC5256C, kOptionalImport>
{
    using Function = result_t(const iObj* object, uxa::trace_level_t level, const char* format,
                              std::va_list* arguments);
};

struct DeleteFileImport : Import<kFileFunctions, 0xF207330E>
{
    using Function = result_t(cString* name, std::uint32_t reserved);
};

struct SleepImport : Import<kSystemFunctions, 0xF08380B6>
{
    using Function = void(std::uint32_t milliseconds);
};

// Units of 10 ns since 0001-01-01.
using host_time_t = std::uint64_t;
constexpr host_time_t kHostTimePerSecond = 100'000'000;
constexpr host_time_t kHostTimeAtUnixEpoch = 0x563AFF9BAD170000;

struct TimeImport : Import<kSystemFunctions, 0x3A5A2BBE>
{
    using Function = host_time_t();
};

// Which encodings the two narrow selectors stand for is the host's choice.
enum class CodePage : std::uint32_t
{
    Utf16 = 1200,
    Host = 0xFFFFFFF4,
    Client = 0xFFFFFFF2, // for the framework strings that callers hand in
};

// The text functions work on the characters of a field from `first` on. As their `count`, this means all of
// them, however many there are.
constexpr std::uint32_t kWholeText = 0xFFFF;
// As the size of a buffer, which counts bytes, this means that its text is zero-terminated.
constexpr std::uint32_t kZeroTerminated = 0;

// A failure leaves the field as it was.
struct AssignTextImport : Import<kTextFunctions, 0x0A02700B>
{
    using Function = result_t(HostWideString* field, std::uint32_t first, std::uint32_t count,
                              const void* source, std::uint32_t size, CodePage codePage);
};

// Succeeds when the texts match.
struct CompareTextImport : Import<kTextFunctions, 0xCB15477B>
{
    using Function = result_t(const HostWideString* field, std::uint32_t first, std::uint32_t count,
                              const void* other, std::uint32_t size, CodePage codePage, std::uint32_t flags,
                              std::uint32_t reserved);
};

// *size receives the bytes written or, with kBufferTooSmall, the bytes needed.
struct ConvertTextImport : Import<kTextFunctions, 0x10A92E27>
{
    static constexpr std::uint32_t kAddTerminator = 0x10000;

    using Function = result_t(void* buffer, std::uint32_t capacity, CodePage codePage, const void* source,
                              std::uint32_t sourceSize, CodePage sourceCodePage, std::uint32_t flags,
                              std::uint32_t* size);
};

struct FindTextImport : Import<kTextFunctions, 0x7CA05251>
{
    static constexpr std::uint32_t kFromEnd = 0x100000;
    static constexpr std::uint32_t kAnyCharacter = 1;
    static constexpr std::uint32_t kAbsent = 0xFFFE;

    using Function = result_t(const HostWideString* field, std::uint32_t first, std::uint32_t count,
                              const void* characters, std::uint32_t size, CodePage codePage,
                              std::uint32_t flags, std::uint32_t mode, std::uint32_t* position);
};

} // namespace velmar
