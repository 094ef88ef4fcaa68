#pragma once

#include "uxa/rtl/string.h"

#include <cstdint>

// What a caller tells a factory about the object to be judged. A session copies the record that it is given.
// Without one it works all the same, but sends no statistics.
namespace anti_phishing_facade {

// The URL filter is always asked; with any other value it is the only source.
enum class AnalysisMode : std::uint32_t
{
    Heuristic = 1,
    Cloud = 2,
    Both = 3,
};

enum class ClientType : std::uint8_t
{
    Unknown = 0,
    Mail = 1,
    Web = 2,
};

struct HttpRequestInfo
{
    uxa::string_t referer;
    uxa::string_t charset; // a plain name that ICU knows; empty means UTF-8
    uxa::string_t hostIp;
    std::uint32_t reserved = 0;
    std::uint32_t pid = 0;
};

struct MailRequestInfo
{
    uxa::string_t hostIp;
    std::uint32_t reserved = 0;
    std::uint32_t pid = 0;
};

struct PlainUrlRequestInfo
{
    uxa::string_t referer;
    uxa::string_t hostIp;
    std::uint32_t reserved = 0;
    ClientType client = ClientType::Unknown; // a web client is never kept waiting for the cloud
    std::uint32_t pid = 0;
};

} // namespace anti_phishing_facade
