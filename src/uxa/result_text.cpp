#include "uxa/rtl/result_text.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <span>

namespace uxa {
namespace {

struct CodeText
{
    result_t code;
    const char16_t* text;
};

constexpr CodeText kGenericTexts[] = {
    {kOk, u"No error"},
    {kFalse, u"False"},
    {kInterfaceNotSupported, u"Interface not supported"},
    {kUnexpected, u"Unexpected"},
    {kOutOfMemory, u"Out of memory"},
    {kNotSupported, u"Not supported"},
    {kNotImplemented, u"Not implemented"},
    {kBufferTooSmall, u"Buffer too small"},
    {kAccessDenied, u"Access denied"},
    {kInvalidArgument, u"Invalid argument"},
    {kNotMatched, u"Not matched"},
    {kUnspecifiedError, u"Unspecified error"},
    {kNotFound, u"Not found"},
    {kFound, u"Found"},
    {kLocked, u"Locked"},
    {kNotLocked, u"Not locked"},
    {kOperationCancelled, u"Operation cancelled"},
    {kMethodNotFound, u"Method not found"},
    {kStackIsEmpty, u"Stack is empty"},
    {kMediaError, u"Media error"},
    {kInvalidSignature, u"Invalid signature"},
    {kInvalidVersion, u"Invalid version"},
    {kInvalidSize, u"Invalid size"},
    {kInvalidType, u"Invalid type"},
    {kInvalidIndex, u"Invalid index"},
    {kOutOfSpace, u"Out of space"},
    {kNotReady, u"Not ready"},
    {kLessThan, u"Less than"},
    {kMoreThan, u"More than"},
    {kProhibited, u"Prohibited"},
    {kAlreadyDone, u"Already done"},
    {kNeedReboot, u"Need reboot"},
    {kBasesCorrupted, u"Bases corrupted"},
    {kInvalidState, u"Invalid state"},
    {kNotInitialized, u"Not initialized"},
    {kInsufficientResources, u"Insufficient resources"},
    {kPropertyNotFound, u"Property not found"},
    {kOperationTimeout, u"Operation timeout"},
};

constexpr CodeText kPlatformTexts[] = {
    {kUnspecifiedPlatformError, u"Unspecified platform error"},
    {kInvalidHandle, u"Invalid handle"},
    {kFileNotFound, u"File not found"},
    {kPathNotFound, u"Path not found"},
    {kSharingViolation, u"Sharing violation"},
    {kAlreadyExists, u"Already exists"},
    {kWaitAbandoned, u"Wait abandoned"},
    {kSymbolNotFound, u"Symbol not found"},
    {kSxsIsIncorrect, u"Sxs is incorrect"},
    {kInvalidPathName, u"Invalid path name"},
};

constexpr result_t kFamilyMask = 0x7FFF0000;
constexpr result_t kPlatformFamily = 0x00010000;

const char16_t* TextOr(std::span<const CodeText> table, result_t code, const char16_t* unknown) noexcept
{
    const auto row = std::ranges::find(table, code, &CodeText::code);
    return row == table.end() ? unknown : row->text;
}

} // namespace

const char16_t* GenericResultCodeText(result_t code) noexcept
{
    return TextOr(kGenericTexts, code, u"Unknown result code");
}

const char16_t* PlatformResultCodeText(result_t code) noexcept
{
    return TextOr(kPlatformTexts, code, u"Unknown platform result code");
}

wstring_t ResultCodeText(result_t code)
{
    return (code & kFamilyMask) == kPlatformFamily ? PlatformResultCodeText(code)
                                                   : GenericResultCodeText(code);
}

void FormatResultCodeHex(std::ostream& stream, result_t code)
{
    // Printed aside, so that the stream's flags and digit grouping neither matter nor change.
    char text[sizeof("0x00000000")];
    stream.write(text, std::snprintf(text, sizeof(text), "0x%08x", static_cast<unsigned>(code)));
}

} // namespace uxa
