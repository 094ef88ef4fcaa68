#include "common/files.h"
#include "packing/container_writer.h"
#include "packing/dictionary_encoder.h"
#include "packing/squeezed_writer.h"

#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

constexpr int kExitError = 2;
constexpr const char* kUsage = "usage: baitwatch-pack FOLDER OUTPUT\n"
                               "Packs the database sources in FOLDER into the squeezed file OUTPUT.\n";

// Sorted, since the order of a listing differs from one copy of a folder to the next.
std::set<fs::path> ListSources(const fs::path& folder, const fs::path& output)
{
    std::error_code error;
    const fs::directory_iterator listing(folder, error);
    if (error)
        throw std::system_error(error, "cannot read " + folder.string());

    std::set<fs::path> sources;
    for (const fs::directory_entry& entry : listing) {
        const bool hidden = entry.path().filename().native().starts_with('.');
        if (!hidden && !entry.is_directory() && !fs::equivalent(entry, output, error))
            sources.insert(entry);
    }
    if (sources.empty())
        throw std::runtime_error(folder.string() + " holds no database sources");
    return sources;
}

packing::ContainerFile ReadSource(const fs::path& path)
{
    packing::ContainerFile file{path.filename(), tools::Input::File(path).ReadRest()};
    try {
        if (file.name == "lex_db_w" || file.name == "wlex_db_w")
            file.bytes = packing::EncodeDictionary(file.bytes);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
    return file;
}

void Pack(const fs::path& folder, const fs::path& output)
{
    std::vector<packing::ContainerFile> files;
    for (const fs::path& source : ListSources(folder, output))
        files.push_back(ReadSource(source));
    tools::WriteFile(output, packing::SqueezeDatabase(packing::PackContainer(files)));
}

} // namespace

int main(int argc, char** argv)
try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2) {
        Pack(arguments[0], arguments[1]);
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
