#pragma once

#include "velmar/records/settings.h"

#include <array>
#include <cstdint>

// What a task tells the host, or asks it, about a URL. The order of the fields is part of the contract. The
// reserved ones are the host's, and are only carried.
namespace velmar {

struct cTaskHeader : Record<cTaskHeader, 0x161600, 56>
{
    static constexpr std::uint32_t kUnset = 0xFFFFFFFF;

    std::uint32_t pid = kUnset;
    std::uint32_t sessionId = kUnset; // the module writes 0
    std::array<std::uint32_t, 3> taskReserved1 = {kUnset, kUnset, kUnset};
    std::array<HostWideString, 2> taskReserved2;
    std::uint32_t taskReserved3 = 0;
};

enum class DetectKind : std::uint32_t
{
    Undecided = 1,
    Detected = 4,
    Denied = 33,
    Allowed = 34,
};

struct cObjectInfo : Record<cObjectInfo, 0xF0400, 88, cTaskHeader>
{
    static constexpr std::uint32_t kUrlObject = 0x10006;

    std::uint32_t objectReserved1 = 2;
    std::uint32_t objectKind = 0; // the module writes kUrlObject
    DetectKind detectKind = DetectKind::Undecided;
    std::uint32_t objectReserved2 = kUnset;
    HostWideString displayText;
    std::uint32_t objectReserved3 = 0;
};

struct cDetectObjectInfo : Record<cDetectObjectInfo, 0xF0600, 232, cObjectInfo>
{
    // What the module writes into the threat words; threatBehaviour stays 0.
    static constexpr std::uint32_t kPhishingThreat = 0x46;
    static constexpr std::uint32_t kCertain = 1;
    static constexpr std::uint32_t kHighDanger = 1;

    HostWideString url;
    std::uint32_t threatKind = 0;
    std::uint32_t threatCertainty = 0;
    std::uint32_t threatDanger = 0;
    std::uint32_t detectReserved1 = 0;
    std::uint32_t threatBehaviour = 0;
    std::array<HostWideString, 2> detectReserved2;
    std::uint32_t time = 0; // Unix seconds
    std::array<std::uint32_t, 15> detectReserved3 = {};
    std::array<HostList<std::uint8_t>, 2> detectReserved4;
};

// The detect event.
struct cInfectedObjectInfo : Record<cInfectedObjectInfo, 0xF0500, 592, cDetectObjectInfo>
{
    static constexpr std::uint32_t kReported = 4;

    std::uint32_t infectedObject = 1; // kReported in a report event
    std::array<std::uint32_t, 7> infectedReserved1 = {};
    std::uint64_t objectHash = 0; // the MD5 of the UTF-16 URL, one half XOR the other
    std::array<std::uint32_t, 6> infectedReserved2 = {};
    std::uint32_t infectedReserved3 = kUnset;
    std::array<std::uint32_t, 6> infectedReserved4 = {};
    cProtectionSettings protectionSettings;
};

enum class Action : std::uint32_t
{
    None = 0,
    Allow = 0x10,
    Deny = 0x20,
    AllowOrDeny = 0x30,
    Undecided = 0x100,
    Unset = 0x200,
};

// The question to the user. The host answers in chosenAction and applyToAll.
struct cAskObjectAction : Record<cAskObjectAction, 0xF0800, 632, cInfectedObjectInfo>
{
    static constexpr std::uint32_t kForEveryUrl = 1;

    std::uint32_t askReserved1 = 0;
    Action defaultAction = Action::Unset;
    Action alternativeAction = Action::None; // the module writes Allow
    Action offeredActions = Action::None;    // the module writes AllowOrDeny
    Action permittedActions = Action::None;  // the module writes AllowOrDeny
    Action chosenAction = Action::Unset;
    std::uint32_t applyToAll = 0;
    std::uint32_t askReserved2 = 10000;
    std::uint32_t askReserved3 = 1;
};

struct cBwatchReportEvent : Record<cBwatchReportEvent, 0xFB80100, 640, cAskObjectAction>
{
    static constexpr std::uint32_t kUrlReport = 1;

    std::uint32_t reportKind = 0; // the module writes kUrlReport
};

// It has the fields of a question, but declares no base, so no receiver takes it for one.
struct cBwatchLateDetection : Record<cBwatchLateDetection, 0xFB80200, 648, cAskObjectAction, cSerializable>
{
    HostWideString detectedUrl;
};

enum class DetectStatus : std::uint32_t
{
    None = 0,
    UrlFilter = 1,
    Heuristic = 2,
    Cloud = 3,
};

// A session's detection, which the host approves or refuses in `answer`.
struct cBwatchPhishingDetect : Record<cBwatchPhishingDetect, 0xFB80300, 32>
{
    // Every other answer refuses.
    static constexpr std::uint32_t kApproved = 1;
    static constexpr std::uint32_t kRefused = 0;

    HostWideString url;
    std::uint32_t pid = 0;
    DetectStatus status = DetectStatus::None;
    std::uint32_t answer = kApproved;
};

} // namespace velmar
