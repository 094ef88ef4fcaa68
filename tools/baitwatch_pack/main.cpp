/*
 * Takes two arguments as folder and output and hands them to PackFolder. A lone --help or -h
 * prints the usage to standard output with exit code 0, while wrong usage and exceptions report to
 * standard error and give 2.
 */
#include "common/files.h"
#include "packing/source_folder.h"

#include <iostream>
#include <vector>

namespace {

constexpr int kExitError = 2;
constexpr const char* kUsage = "usage: baitwatch-pack FOLDER OUTPUT\n"
                               "Packs the database sources in FOLDER into the squeezed file OUTPUT.\n";

} // namespace

int main(int argc, char** argv)
try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2) {
        packing::PackFolder(arguments[0], arguments[1]);
    } else if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        tools::WriteStandardOutput(kUsage);
    } else {
        std::cerr << kUsage;
        return kExitError;
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << "baitwatch-pack: " << error.what() << '\n';
    return kExitError;
}
