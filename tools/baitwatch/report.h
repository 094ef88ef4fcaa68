#pragma once

#include "anti_phishing_facade/verdict.h"
#include "uxa/rtl/non_copyable.h"

#include <optional>
#include <string>
#include <string_view>

namespace tools {

// The worst object decides.
enum class ExitStatus
{
    Clean = 0,
    Phishing = 1,
    Error = 2,
};

struct Finding
{
    anti_phishing_facade::Verdict verdict;
    // From the heuristic statistics record, where the module sent one.
    std::optional<double> weight;
    std::string target;
};

// Writes the object's line. Without a finding it could not be judged.
ExitStatus PrintResult(std::string_view subject, const std::optional<Finding>& finding);

// Both write one whole line to standard error, from any thread.
void PrintError(std::string_view message);
void PrintTrace(std::string_view line);

// While it lives, what libraries print through `stderr` is dropped. The two functions above still print.
class SilencedLibraries : uxa::NonCopyable
{
public:
    SilencedLibraries() noexcept;
    ~SilencedLibraries();
};

} // namespace tools
