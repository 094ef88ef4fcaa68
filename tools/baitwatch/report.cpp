/*
 * Turns one judged object into one tab-separated line on standard output and an exit status, and
 * sends messages and trace lines to standard error. Subjects, targets and messages pass through
 * EscapeControls on the way, so the line breaks in the output are those written here. The stream
 * that stderr named at start-up is kept in g_standardError, which the error writers use even while
 * a SilencedLibraries object has pointed stderr elsewhere.
 */
#include "baitwatch/report.h"

#include "common/files.h"

#include <cstdio>
#include <sstream>
#include <utility>

namespace tools {
namespace {

using anti_phishing_facade::DetectSource;

constexpr const char* kNothing = "-";

std::FILE* const g_standardError = stderr;

// U+0080 to U+009F are controls too, and terminals obey them.
bool StartsWithWideControl(std::string_view text)
{
    // The mask keeps the top three bits of the second byte: 9F gives 80 and matches, while A0, the
    // no-break space, gives A0 and does not.
    return text.size() >= 2 && text[0] == '\xC2' && (text[1] & 0xE0) == 0x80;
}

std::string EscapeByte(unsigned char byte)
{
    constexpr const char* kDigits = "0123456789abcdef";
    switch (byte) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        return {'\\', 'x', kDigits[byte / 16], kDigits[byte % 16]};
    }
}

// Attackers write URLs and pages, and must not be able to add a line or a column, or to steer a terminal.
std::string EscapeControls(std::string_view text, std::string_view except = {})
{
    std::string escaped;
    for (; !text.empty(); text.remove_prefix(1)) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (StartsWithWideControl(text)) {
            escaped += EscapeByte(byte) + EscapeByte(text[1]);
            // This pair takes two bytes, one dropped here and one by the loop, so U+009B becomes
            // \xc2\x9b.
            text.remove_prefix(1);
        } else if ((byte < ' ' || byte == '\x7F') && except.find(text[0]) == std::string_view::npos) {
            escaped += EscapeByte(byte);
        } else {
            escaped += text[0];
        }
    }
    return escaped;
}

const char* SourceName(DetectSource source)
{
    switch (source) {
    case DetectSource::Deterministic:
        return "filter";
    case DetectSource::Heuristic:
        return "heuristic";
    case DetectSource::Cloud:
        return "cloud";
    default:
        return kNothing;
    }
}

void WriteLineToStandardError(std::string line)
{
    // Joined first, so that one fputs call, which locks the stream, writes the whole line and
    // threads do not mix theirs.
    line += '\n';
    std::fputs(line.c_str(), g_standardError);
}

} // namespace

ExitStatus PrintResult(std::string_view subject, const std::optional<Finding>& finding)
{
    // An absent finding is replaced by an empty one, which the reference keeps alive, so the line
    // has the same five columns even for an error.
    const auto& [verdict, weight, target] = finding.value_or(Finding());
    const char* word = verdict.detected ? "phishing" : "clean";

    std::ostringstream line;
    line << (finding ? word : "error") << '\t' << SourceName(verdict.type) << '\t' << EscapeControls(subject)
         << '\t';
    if (weight)
        line << *weight;
    else
        line << kNothing;
    line << '\t' << (target.empty() ? kNothing : EscapeControls(target)) << '\n';
    WriteStandardOutput(line.str());

    if (!finding)
        return ExitStatus::Error;
    return verdict.detected ? ExitStatus::Phishing : ExitStatus::Clean;
}

void PrintError(std::string_view message)
{
    WriteLineToStandardError("baitwatch: " + EscapeControls(message));
}

void PrintTrace(std::string_view line)
{
    WriteLineToStandardError(EscapeControls(line, "\t"));
}

// glibc lets a program assign to `stderr`. Descriptor 2 stays as it is, so that a crash is still reported.
SilencedLibraries::SilencedLibraries() noexcept
{
    // If the open fails, stderr stays as it was and the destructor finds nothing to undo.
    if (std::FILE* nowhere = std::fopen("/dev/null", "w"))
        stderr = nowhere;
}

SilencedLibraries::~SilencedLibraries()
{
    // The exchange restores stderr before fclose runs, so stderr does not name a closed stream.
    if (stderr != g_standardError)
        std::fclose(std::exchange(stderr, g_standardError));
}

} // namespace tools
