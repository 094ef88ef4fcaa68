/*
 * Reads the options and the pages, has each group of rows added to one table, then measures them
 * together and prints the result as Markdown. Errors end in a message and exit code 2.
 */
#include "bench/rows.h"

#include <iostream>

namespace {

constexpr int kExitError = 2;

// Short repetitions in random order, so that a passing load hits both sides of a ratio alike. Options on the
// command line come later and win.
std::vector<char*> WithDefaults(int argc, char** argv)
{
    // Static, because the returned pointers lead into these strings.
    static std::string defaults[] = {"--benchmark_repetitions=9", "--benchmark_min_time=0.15",
                                     "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> arguments(argv, argv + argc);
    // Right after the program's name, and thus before the user's options.
    for (std::string& option : defaults)
        arguments.insert(arguments.begin() + 1, option.data());
    return arguments;
}

} // namespace

int main(int argc, char** argv)
try {
    std::vector<char*> arguments = WithDefaults(argc, argv);
    int count = static_cast<int>(arguments.size());
    // Removes the options that it knows and lowers the count, so at most a folder should remain.
    benchmark::Initialize(&count, arguments.data());
    if (count > 2 || (count == 2 && arguments[1][0] == '-'))
        throw std::runtime_error("usage: baitwatch-bench [FOLDER OF PAGES] [GOOGLE BENCHMARK OPTIONS...]");

    const bench::Corpus corpus = count == 2 ? bench::Corpus::Read(arguments[1]) : bench::Corpus::MakeUp();
    benchmark::AddCustomContext("Pages", std::to_string(corpus.pages.size()));

    bench::Table table;
    bench::AddPageRows(table, corpus);
    bench::AddDatabaseRows(table, corpus);
    bench::AddSmallSessionRows(table);
    bench::AddSessionRows(table);
    // The rows must be complete by now, since their repetitions are interleaved.
    const std::string markdown = table.Measure();
    std::cout << '\n' << markdown;
} catch (const std::exception& error) {
    std::cerr << "baitwatch-bench: " << error.what() << '\n';
    return kExitError;
}
