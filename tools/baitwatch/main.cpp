/*
 * Runs the tool: it reads the command line, builds one judge, passes it each subject in turn and
 * prints a line for each. Attempt turns an exception into a printed message and an empty result,
 * so one bad object does not stop the rest. The worst status met becomes the exit status.
 */
#include "baitwatch/judge.h"
#include "baitwatch/options.h"
#include "baitwatch/report.h"
#include "baitwatch/signals.h"
#include "common/files.h"

#include <algorithm>
#include <functional>

namespace tools {
namespace {

// Stands in the subject column, since a mail is given in pieces and has no name of its own.
constexpr const char* kMailSubject = "mail";

using Visitor = std::function<void(const std::string& subject)>;

void ForEachLineOfStandardInput(const Visitor& visit)
{
    constexpr const char* kBlanks = " \t\r";
    Input input = Input::FileOrStandardInput(Input::kStandardInput);
    while (std::optional<std::string> line = input.ReadLine()) {
        // Files that were joined may have one at the start of any line.
        DropByteOrderMark(*line);
        // For a line of blanks only, the search gives npos, and npos + 1 is 0, so the whole line
        // is erased and then skipped.
        line->erase(line->find_last_not_of(kBlanks) + 1);
        line->erase(0, line->find_first_not_of(kBlanks));
        if (!line->empty())
            visit(*line);
    }
}

void ForEachSubject(const Options& options, const Visitor& visit)
{
    if (options.command == Command::Mail)
        visit(kMailSubject);
    for (const std::string& subject : options.subjects) {
        // For pages the dash goes through to the judge, which reads standard input as one page
        // instead of a list.
        if (options.command == Command::Url && subject == Input::kStandardInput)
            ForEachLineOfStandardInput(visit);
        else
            visit(subject);
    }
}

// Empty after a failure, which has then been reported.
template <class Action>
auto Attempt(const Action& action) -> std::optional<decltype(action())>
{
    try {
        return action();
    } catch (const std::exception& error) {
        PrintError(error.what());
        return std::nullopt;
    }
}

ExitStatus Run(const Options& options)
{
    // When the module cannot be started, that is said once, and every object still gets its line.
    const auto judge = Attempt([&] { return std::make_unique<Judge>(options); }).value_or(nullptr);
    ExitStatus status = judge ? ExitStatus::Clean : ExitStatus::Error;
    ForEachSubject(options, [&](const std::string& subject) {
        const auto finding = judge ? Attempt([&] { return judge->Examine(subject); }) : std::nullopt;
        // Relies on the order of the values, clean 0, phishing 1 and error 2, so a later clean
        // object cannot hide an earlier error.
        status = std::max(status, PrintResult(subject, finding));
    });
    return status;
}

} // namespace
} // namespace tools

int main(int argc, char** argv)
{
    using namespace tools;
    IgnoreWriteSignals();
    const auto status = Attempt([&] {
        const std::optional<Options> options = ParseCommandLine(argc, argv);
        return options ? Run(*options) : ExitStatus::Clean;
    });
    return static_cast<int>(status.value_or(ExitStatus::Error));
}
