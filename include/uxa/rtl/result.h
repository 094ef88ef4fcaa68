#pragma once

#include <cstdint>
#include <type_traits>

namespace uxa {

// `using namespace uxa::results;` brings in the codes and nothing else.
inline namespace results {

// The top bit marks a failure. Test with Failed and Succeeded: 0 is not the only success.
using result_t = std::int32_t;

constexpr bool Failed(result_t code) noexcept
{
    return code < 0;
}

constexpr bool Succeeded(result_t code) noexcept
{
    return code >= 0;
}

constexpr result_t MakeResult(std::uint32_t bits) noexcept
{
    return static_cast<result_t>(bits);
}

constexpr result_t kOk = 0;
constexpr result_t kFalse = 1;

constexpr result_t kInterfaceNotSupported = MakeResult(0x80000001);
constexpr result_t kUnexpected = MakeResult(0x80000040);
constexpr result_t kOutOfMemory = MakeResult(0x80000041);
constexpr result_t kNotSupported = MakeResult(0x80000042);
constexpr result_t kNotImplemented = MakeResult(0x80000043);
constexpr result_t kBufferTooSmall = MakeResult(0x80000044);
constexpr result_t kAccessDenied = MakeResult(0x80000045);
constexpr result_t kInvalidArgument = MakeResult(0x80000046);
constexpr result_t kNotMatched = MakeResult(0x8000004A);
constexpr result_t kUnspecifiedError = MakeResult(0x8000004B);
constexpr result_t kNotFound = MakeResult(0x8000004C);
constexpr result_t kFound = MakeResult(0x8000004D);
constexpr result_t kLocked = MakeResult(0x8000004F);
constexpr result_t kNotLocked = MakeResult(0x80000050);
constexpr result_t kOperationCancelled = MakeResult(0x80000051);
constexpr result_t kMethodNotFound = MakeResult(0x80000057);
constexpr result_t kStackIsEmpty = MakeResult(0x80000058);
constexpr result_t kMediaError = MakeResult(0x80000059);
constexpr result_t kInvalidSignature = MakeResult(0x8000005A);
constexpr result_t kInvalidVersion = MakeResult(0x8000005B);
constexpr result_t kInvalidSize = MakeResult(0x8000005C);
constexpr result_t kInvalidType = MakeResult(0x8000005D);
constexpr result_t kInvalidIndex = MakeResult(0x8000005E);
constexpr result_t kOutOfSpace = MakeResult(0x80000062);
constexpr result_t kNotReady = MakeResult(0x80000063);
constexpr result_t kLessThan = MakeResult(0x80000064);
constexpr result_t kMoreThan = MakeResult(0x80000065);
constexpr result_t kProhibited = MakeResult(0x80000066);
constexpr result_t kAlreadyDone = MakeResult(0x80000067);
constexpr result_t kNeedReboot = MakeResult(0x80000068);
constexpr result_t kBasesCorrupted = MakeResult(0x80000069);
constexpr result_t kInvalidState = MakeResult(0x8000006A);
constexpr result_t kNotInitialized = MakeResult(0x8000006B);
constexpr result_t kInsufficientResources = MakeResult(0x8000006C);
constexpr result_t kPropertyNotFound = MakeResult(0x80000180);
constexpr result_t kOperationTimeout = MakeResult(0x80000221);

// Failures of operating-system calls.
constexpr result_t kUnspecifiedPlatformError = MakeResult(0x80010100);
constexpr result_t kInvalidHandle = MakeResult(0x80010101);
constexpr result_t kFileNotFound = MakeResult(0x80010102);
constexpr result_t kPathNotFound = MakeResult(0x80010103);
constexpr result_t kSharingViolation = MakeResult(0x80010104);
constexpr result_t kAlreadyExists = MakeResult(0x80010105);
constexpr result_t kWaitAbandoned = MakeResult(0x80010106);
constexpr result_t kSymbolNotFound = MakeResult(0x80010107);
constexpr result_t kSxsIsIncorrect = MakeResult(0x80010108);
constexpr result_t kInvalidPathName = MakeResult(0x80010109);
constexpr result_t kCannotOpenAnonymous = MakeResult(0x80010110);

} // namespace results

// What `body` returns, or kOk if that is nothing.
template <class Body>
result_t CallForResult(Body& body)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
        body();
        return kOk;
    } else {
        return body();
    }
}

// Takes an error number as platform::LastError gives it.
result_t Win32ErrorToResult(std::uint32_t error) noexcept;

} // namespace uxa
