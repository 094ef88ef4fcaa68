#pragma once

#include "velmar/host_list.h"
#include "velmar/host_string.h"
#include "velmar/record_pointer.h"
#include "velmar/serializable.h"

#include <array>
#include <cstdint>

// The order of the fields is part of the contract. The reserved ones are the host's, and are only carried.
namespace velmar {

struct cPolicySettings : Record<cPolicySettings, 0x600, 40>
{
    std::array<std::uint32_t, 8> policy = {};
};

struct cTaskSettings : Record<cTaskSettings, 0x200, 48, cPolicySettings>
{
    RecordPointer subRecord;
    std::uint32_t taskReserved = 1;
};

struct cBwatchSettings : Record<cBwatchSettings, 0xFB85000, 72, cTaskSettings>
{
    static constexpr std::uint32_t kDefaultAnswerCacheSeconds = 15;

    HostWideString databasePath; // the squeezed file, before ExpandPath
    std::uint32_t answerCacheSeconds = kDefaultAnswerCacheSeconds;
    std::uint32_t cloudTimeoutMs = 10000;
    std::uint32_t ignoreSilent = 0; // unless 0, a silent heuristic detection counts as a verdict
};

struct cEnabledStrItem : Record<cEnabledStrItem, 0x300, 24>
{
    std::uint32_t enabled = 0;
    HostWideString text;
};

struct cObjectPathMask : Record<cObjectPathMask, 0xF0700, 24>
{
    HostWideString mask;
    std::uint32_t reserved = 0;
};

struct cScanSettingsBase
{
    std::array<std::uint32_t, 8> scanReserved1 = {1, 1, 1, 1, 1, 1, 1, 1};
    std::array<std::uint32_t, 19> scanReserved2 = {0, 4, 15, 65535, 1, 1, 0,   1, 0, 1,
                                                   1, 0, 1,  0,     1, 0, 100, 0, 1};
};

struct cScanSettings : Record<cScanSettings, 0xF5200, 212, cTaskSettings>, cScanSettingsBase
{
    HostList<cObjectPathMask> pathMasks1;
    HostList<cObjectPathMask> pathMasks2;
    HostList<cEnabledStrItem> enabledTexts;
    std::array<std::uint32_t, 5> scanReserved3 = {};
};

// Travels inside every cInfectedObjectInfo; the module never reads it.
struct cProtectionSettings : Record<cProtectionSettings, 0xF5100, 268, cScanSettings>
{
    std::array<std::uint32_t, 13> protectionReserved = {1, 0, 0xFFFFFFFF};
    RecordPointer protectionRecord; // of the host's type 0xF1A00
};

} // namespace velmar
