#pragma once

#include "velmar/host_list.h"
#include "velmar/host_string.h"
#include "velmar/record_pointer.h"
#include "velmar/serializable.h"

#include <array>
#include <cstdint>

// Checking a URL, and what follows from a denial. The order of the fields is part of the contract. The
// reserved ones are the host's, and are only carried.
namespace velmar {

struct cTask;

struct cUrlFltHTTPHeader : Record<cUrlFltHTTPHeader, 0x55F00C00, 56>
{
    std::uint8_t reserved1 = 0;
    HostWideString reserved2;
    std::uint32_t reserved3 = 0;
    std::uint8_t reserved4 = 0;
    HostWideString reserved5;
    std::uint64_t reserved6 = 0;
};

// What becomes of a phishing URL. Every other value denies it.
enum class AskMode : std::uint32_t
{
    Deny = 0,
    AskUser = 1,
    Allow = 2,
};

// Why the URL filter answered as it did. Two reasons make a URL trusted; the others are the filter's own.
enum class FilterReason : std::uint32_t
{
    None = 0,
    WhiteListed = 2, // allowed without a report
    Trusted = 4,
};

struct cUrlFilteringRequest : Record<cUrlFilteringRequest, 0x55F00D00, 200>
{
    HostWideString reserved1;
    HostWideString displayText;
    HostWideString url;
    HostWideString reserved2;
    std::uint32_t pid = 0;
    std::uint32_t reserved3 = 0;
    cUrlFltHTTPHeader httpHeader;
    std::uint8_t reserved4 = 0;
    std::uint16_t reserved5 = 0;
    AskMode askMode = AskMode::Deny;
    cTask* requester = nullptr; // when set, it gets the questions and events
    std::uint8_t reserved6 = 2;
    std::uint32_t reserved7 = 0;
    HostWideString reserved8;
    FilterReason reason = FilterReason::None;
    std::array<std::uint32_t, 2> reserved9 = {};
    std::uint32_t userAllowed = 0;
    HostWideString allowedUrl;
    std::uint32_t redirect = 0;
    std::uint32_t reserved10 = 0;
    HostWideString reserved11;
};

struct cHTTPCheckFeedBack : Record<cHTTPCheckFeedBack, 0xBF870600, 32>
{
    // The name of the feedback whose value is the URL to show in place of a denied one.
    static constexpr const char16_t* kRedirect = u"%REDIRECT%";

    HostWideString name;
    HostWideString value;
};

struct cHTTPCheckUrlRequest : Record<cHTTPCheckUrlRequest, 0xBF870500, 256, cUrlFilteringRequest>
{
    std::array<std::uint32_t, 3> httpReserved1 = {};
    HostWideString httpReserved2;
    std::array<std::uint32_t, 3> httpReserved3 = {};
    HostList<cHTTPCheckFeedBack> feedback;
    std::uint32_t httpReserved4 = 0;
};

enum class FilterAction : std::uint32_t
{
    None = 0,
    UpdateWhiteStats = 1,
    AddToTemporaryWhiteList = 3,
};

struct cUrlFltAskAction : Record<cUrlFltAskAction, 0x55F00400, 60>
{
    FilterAction action = FilterAction::None;
    HostWideString reserved1;
    std::uint32_t reserved2 = 0;
    HostWideString url;
    std::uint32_t reserved3 = 0xFFFFFFFF;
    std::uint32_t pid = 0;
    HostWideString reserved4;
};

struct CHTTPCustomUrlGenerateRequest : Record<CHTTPCustomUrlGenerateRequest, 0xFBD0100, 40>
{
    HostWideString url;
    message_class_t replyClass = 0; // of the CHTTPCustomUrlRequest that a visit of the generated URL sends
    RecordPointer context;          // comes back in that request
    HostWideString generatedUrl;    // the host fills it in
};

struct CHTTPCustomUrlRequest : Record<CHTTPCustomUrlRequest, 0xFBD0200, 16>
{
    RecordPointer context;
    RecordPointer result;
};

} // namespace velmar
