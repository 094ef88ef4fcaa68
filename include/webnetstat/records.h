#pragma once

#include "uxa/rtl/serobj.h"
#include "uxa/rtl/string.h"
#include "uxa/rtl/vector.h"

#include <cstdint>
#include <span>

// The records that travel to and from the cloud service. The service reads them through their registry rows,
// so their layout is part of the contract: 64-bit fields are aligned to 8 on every target, and a base record
// is the first member, `base`, which keeps offsetof well defined.
namespace webnetstat {

// What a colour, an id or an action holds until somebody sets it.
constexpr std::uint8_t kUnset = 255;

struct WebNetStatRating
{
    static constexpr std::uint32_t kTypeId = 0xC23C8F41;
    static const uxa::SerObjRow* const kRow;

    std::uint32_t color = kUnset;
};

struct WebNetStatCategory
{
    static constexpr std::uint32_t kTypeId = 0xE796205C;
    static const uxa::SerObjRow* const kRow;

    uxa::vector_t<std::uint16_t> categories;
};

struct WebNetStatRequestBase
{
    static constexpr std::uint32_t kTypeId = 0x7D8E94DB;
    static const uxa::SerObjRow* const kRow;

    std::uint8_t profileId = 0;
};

struct WebNetStatContext
{
    static constexpr std::uint32_t kTypeId = 0x36FC0035;
    static const uxa::SerObjRow* const kRow;

    alignas(8) std::uint64_t context = UINT64_MAX;
};

// A look-up, answered later by a WebNetStatURLsResponse.
struct WebNetStatURLsRequest
{
    static constexpr std::uint32_t kTypeId = 0xB7658B07;
    static const uxa::SerObjRow* const kRow;

    WebNetStatRequestBase base;
    uxa::string_t parentUrl;
    uxa::vector_t<uxa::string_t> urls;
};

// A question to the service's cache, answered at once by a WebNetStatURLInfo.
struct WebNetStatURLRequest
{
    static constexpr std::uint32_t kTypeId = 0x23D06C00;
    static const uxa::SerObjRow* const kRow;

    WebNetStatRequestBase base;
    uxa::string_t parentUrl;
    uxa::string_t url;
};

struct WebNetStatURLInfo
{
    static constexpr std::uint32_t kTypeId = 0x7542F616;
    static const uxa::SerObjRow* const kRow;

    uxa::string_t url;
    WebNetStatRating rate;
    WebNetStatCategory category;
};

struct WebNetStatURLsResponse
{
    static constexpr std::uint32_t kTypeId = 0xC023E289;
    static const uxa::SerObjRow* const kRow;

    WebNetStatContext context;
    uxa::vector_t<WebNetStatURLInfo> items;
};

struct WebNetStatBlackWhiteURLBase
{
    static constexpr std::uint32_t kTypeId = 0x37CDC389;
    static const uxa::SerObjRow* const kRow;

    uxa::string_t url;
    bool domain = false;
    uxa::string_t referer;
};

// The program that asked for an analysis.
struct ApplicationInfo
{
    static constexpr std::uint32_t kTypeId = 0x35EA5D23;
    static const uxa::SerObjRow* const kRow;

    uxa::vector_t<std::uint8_t> fileHash;
    alignas(8) std::uint64_t fileSize = 0;
    uxa::wstring_t fileName;
};

struct WebNetStatUrlFltStat
{
    static constexpr std::uint32_t kTypeId = 0xC460A3E6;
    static const uxa::SerObjRow* const kRow;

    std::uint32_t componentId = kUnset;
    std::uint32_t typeId = kUnset;
    uxa::string_t url;
    std::uint8_t reason = 0;
    std::uint32_t reasonInfo = 0;
    std::uint16_t version = 0;
    uxa::string_t hostIp;
};

struct WebNetStatWhiteURLStat
{
    static constexpr std::uint32_t kTypeId = 0x1D8A876F;
    static const uxa::SerObjRow* const kRow;

    WebNetStatBlackWhiteURLBase base;
    std::uint8_t blockedBy = kUnset;
    std::uint8_t action = kUnset;
};

struct WebNetStatBlackURLStat
{
    static constexpr std::uint32_t kTypeId = 0xF714137F;
    static const uxa::SerObjRow* const kRow;

    WebNetStatBlackWhiteURLBase base;
};

// Reports a detection by the URL filter.
struct DeterministicAntiPhishingStat
{
    static constexpr std::uint32_t kTypeId = 0x9F4F6AB0;
    static const uxa::SerObjRow* const kRow;

    uxa::string_t url;
    uxa::string_t referer;
    uxa::string_t hostIp;
    alignas(8) std::int64_t dbStamp = 0;
    alignas(8) std::int64_t dbRecordId = 0;
    std::uint8_t client = 0;
    ApplicationInfo application;
};

// Reports a mail that the heuristic engine detected.
struct MailHeuristicAntiPhishingStat
{
    static constexpr std::uint32_t kTypeId = 0xBE977FEC;
    static const uxa::SerObjRow* const kRow;

    uxa::vector_t<uxa::string_t> urls;
    uxa::string_t hostIp;
    alignas(8) std::int64_t dbStamp = 0;
    uxa::string_t target;
    alignas(8) double weight = 0;
    bool silent = false;
    std::uint8_t confidence = 0;
    ApplicationInfo application;
};

// Reports a page that the heuristic engine detected.
struct HttpHeuristicAntiPhishingStat
{
    static constexpr std::uint32_t kTypeId = 0xD017F161;
    static const uxa::SerObjRow* const kRow;

    uxa::string_t url;
    uxa::string_t referer;
    uxa::string_t hostIp;
    alignas(8) std::int64_t dbStamp = 0;
    uxa::string_t target;
    alignas(8) double weight = 0;
    bool silent = false;
    std::uint8_t confidence = 0;
    ApplicationInfo application;
};

struct CloudDetectionFields
{
    uxa::string_t url;
    uxa::string_t referer;
    uxa::string_t hostIp;
    std::uint8_t client = 0;
    ApplicationInfo application;
};

struct CloudAntiMalwareStat : CloudDetectionFields
{
    static constexpr std::uint32_t kTypeId = 0x9919FB65;
    static const uxa::SerObjRow* const kRow;
};

struct CloudAntiPhishingStat : CloudDetectionFields
{
    static constexpr std::uint32_t kTypeId = 0xBE59B3C9;
    static const uxa::SerObjRow* const kRow;
};

// The rows of all record types, in the order above.
std::span<const uxa::SerObjRow> Registry() noexcept;

} // namespace webnetstat
