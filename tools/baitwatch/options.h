#pragma once

#include "anti_phishing_facade/requests.h"
#include "uxa/rtl/services.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

enum class Command
{
    Page,
    Mail,
    Url,
};

struct MailPieces
{
    std::optional<std::string> from;
    std::vector<std::string> textFiles;
    std::vector<std::string> imageFiles;
    std::vector<std::string> urls;
};

struct Options
{
    Command command = Command::Page;
    std::vector<std::string> subjects; // the files of `page`, or the URLs of `url`
    std::string pageUrl;
    std::size_t chunkSize = 16384;
    MailPieces mail;
    std::string charset;

    std::string module;
    std::string database;
    std::string filterList;
    std::string cloudList;
    std::uint32_t level = 2;
    anti_phishing_facade::AnalysisMode mode = anti_phishing_facade::AnalysisMode::Both;
    uxa::trace_level_t traceLevel = uxa::kTraceError;
};

// Empty when only help was asked for, and has been printed. Throws std::runtime_error for wrong usage.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv);

} // namespace tools
