/*
 * Turns the command line into Options. Defaults are filled in first, each option is then bound to
 * the field it sets, and parsing overwrites only what was given. The command and the mode are
 * worked out afterwards from what was parsed. A request for help prints the text and returns
 * nothing, and any other parse error is thrown with a hint. The options are bound by reference, so
 * the variables must stay in place until parsing is over.
 */
#include "baitwatch/options.h"

#include "common/files.h"

#include <CLI/CLI.hpp>

#include <filesystem>

namespace tools {
namespace {

using anti_phishing_facade::AnalysisMode;

// A chunk is held in memory.
constexpr std::size_t kMaxChunkSize = std::size_t{1} << 30;

constexpr const char* kEndOfOptions = "--";

constexpr const char* kFooter =
    "Each object gets a line of five tab-separated columns: phishing, clean or error; the source of a\n"
    "detection; the subject; the heuristic weight; the imitated organisation.\n"
    "The exit status is 0 when all is clean, 1 when there is phishing, and 2 on any error.";

// The module and the bundled data lie beside the program's bin folder.
Options Defaults()
{
    // The link leads to the running program whatever the working directory is. For
    // /opt/tool/bin/baitwatch the two steps up give /opt/tool. If the link cannot be read, this
    // throws and main reports it.
    const auto root = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    Options options;
    options.module = root / "lib/libbaitwatch.so";
    options.database = root / "share/baitwatch/starter.db";
    options.filterList = root / "share/baitwatch/filter.txt";
    options.cloudList = root / "share/baitwatch/cloud.txt";
    return options;
}

// The value is bound by reference and written during parsing. A name with leading dashes makes an
// option, and one without makes a positional argument.
template <class Value>
CLI::Option* Add(CLI::App& command, const char* name, const char* valueName, Value& value, const char* help)
{
    // With extra arguments allowed, CLI11 would take a value such as "[a,b]" for a list.
    return command.add_option(name, value, help)->option_text(valueName)->allow_extra_args(false);
}

void AddSubjects(CLI::App& command, const char* name, Options& options, const char* help)
{
    // Without extra arguments a positional option stops at its least count, which TakeAll does not enforce.
    constexpr int kAll = CLI::detail::expected_max_vector_size;
    Add(command, name, "...", options.subjects, help)->expected(kAll, kAll)->take_all()->required();
}

void AddPageOptions(CLI::App& page, Options& options)
{
    AddSubjects(page, "FILE", options, "HTML files, each judged on its own; - is standard input");
    Add(page, "--url", "URL", options.pageUrl, "Where the pages came from (required)")->required();
    Add(page, "--charset", "NAME", options.charset, "Their charset (UTF-8)");
    // At least one byte is needed, because a read into an empty buffer returns 0, which JudgePage
    // takes for the end of the page.
    Add(page, "--chunk", "BYTES", options.chunkSize, "How much the module is handed at a time (16384)")
        ->check(CLI::Range(std::size_t{1}, kMaxChunkSize));
}

// No piece is required. Whatever order they are given in, the judge takes the sender first, then
// the URLs, the texts and the images; only within one kind does the given order count.
void AddMailOptions(CLI::App& mail, Options& options)
{
    Add(mail, "--from", "ADDRESS", options.mail.from, "The sender");
    Add(mail, "--charset", "NAME", options.charset, "The charset of the text parts (UTF-8)");
    Add(mail, "--text", "FILE", options.mail.textFiles, "A text part, plain or HTML; may be repeated");
    Add(mail, "--image", "FILE", options.mail.imageFiles, "A PNG, JPEG or GIF image; may be repeated");
    Add(mail, "--url", "URL", options.mail.urls, "A URL found in the mail; may be repeated");
}

// The three commands share the same variables, which works because exactly one command is parsed
// in a run. The mode stays a string here and is translated after parsing.
void AddCommonOptions(CLI::App& command, Options& options, std::string& mode)
{
    Add(command, "--db", "FILE", options.database, "A file made by baitwatch-pack (the starter database)");
    Add(command, "--level", "1|2|3", options.level, "The protection level (2)")->check(CLI::Range(1, 3));
    // Letting only these three words through allows ParseCommandLine to treat whatever is neither
    // "both" nor "cloud" as heuristic.
    Add(command, "--mode", "heuristic|cloud|both", mode, "What is asked besides the URL filter (both)")
        ->check(CLI::IsMember({"heuristic", "cloud", "both"}));
    Add(command, "--filter", "FILE", options.filterList,
        R"(The URL filter's lines of "phishing ENTRY" or "trusted ENTRY" (an example))");
    Add(command, "--cloud", "FILE", options.cloudList, "The cloud's, in the same format (an example)");
    // This limits only what is printed. The judge still receives error lines at a lower level,
    // since it takes the cause of a failure from them.
    Add(command, "--trace", "LEVEL", options.traceLevel,
        "Show trace lines up to this level on standard error; 800 shows all (300)")
        ->check(CLI::Range(0, INT32_MAX));
}

// CLI11 takes them last first. It would give "--from=" the next argument for its value, and so swallow a file
// that is to be judged.
std::vector<std::string> ArgumentsToParse(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    bool optionsEnded = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        // Once "--" has been seen this stays true, so a later file named "--a=" is passed on
        // whole.
        optionsEnded = optionsEnded || argument == kEndOfOptions;
        if (!optionsEnded && argument.starts_with("--") && argument.find('=') == argument.size() - 1)
            arguments.insert(arguments.end(), {argument.substr(0, argument.size() - 1), ""});
        else
            arguments.push_back(argument);
    }
    return {arguments.rbegin(), arguments.rend()};
}

// CLI11 reports what is missing first, although a mistyped word is the likelier cause.
std::string Explain(const CLI::ParseError& error, const CLI::App& app)
{
    // Looks at the leftovers of the subcommands too. For "baitwatch pgae" the message names "pgae"
    // instead of saying that a subcommand is missing. The "--" is skipped because it is no
    // mistake.
    for (const std::string& argument : app.remaining(true)) {
        if (argument != kEndOfOptions)
            return "unexpected argument " + argument;
    }
    return error.what();
}

} // namespace

std::optional<Options> ParseCommandLine(int argc, const char* const* argv)
{
    Options options = Defaults();
    std::string mode = "both";

    CLI::App app("Judges web pages, mails and URLs for phishing.", "baitwatch");
    app.footer(kFooter)->require_subcommand(1);
    CLI::App* page = app.add_subcommand("page", "Judge web pages");
    CLI::App* mail = app.add_subcommand("mail", "Judge one mail, given in its pieces");
    CLI::App* url = app.add_subcommand("url", "Judge URLs by the URL filter and the cloud");
    AddPageOptions(*page, options);
    AddMailOptions(*mail, options);
    AddSubjects(*url, "URL", options, "URLs; - reads one a line from standard input");
    for (CLI::App* command : {page, mail, url})
        AddCommonOptions(*command, options, mode);

    try {
        app.parse(ArgumentsToParse(argc, argv));
    } catch (const CLI::CallForHelp&) {
        // The request for help is itself a kind of ParseError, so its handler has to come first.
        // The empty result makes main end with the clean status.
        WriteStandardOutput(app.help());
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error(Explain(error, app) + " (see --help)");
    }

    // One subcommand is required, so if it is neither page nor mail it must be url.
    options.command = page->parsed() ? Command::Page : mail->parsed() ? Command::Mail : Command::Url;
    // For "both" the mode that Options starts with is left alone.
    if (mode != "both")
        options.mode = mode == "cloud" ? AnalysisMode::Cloud : AnalysisMode::Heuristic;
    return options;
}

} // namespace tools
