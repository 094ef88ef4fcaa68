/*
 * Lists the sources of a folder in sorted order, reads each, re-encodes the two that are
 * dictionaries and writes the squeezed container. All reading and packing happens in memory before
 * the output is opened, so a failure up to then leaves an older output untouched.
 */
#include "packing/source_folder.h"

#include "common/files.h"
#include "packing/container_writer.h"
#include "packing/dictionary_encoder.h"
#include "packing/squeezed_writer.h"

#include <set>
#include <stdexcept>

namespace packing {
namespace {

namespace fs = std::filesystem;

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
        // An output from an earlier run must not be packed into the new one. If it does not exist
        // yet, equivalent() sets the error code and returns false, so the entry is kept.
        if (!hidden && !entry.is_directory() && !fs::equivalent(entry, output, error))
            sources.insert(entry);
    }
    if (sources.empty())
        throw std::runtime_error(folder.string() + " holds no database sources");
    return sources;
}

ContainerFile ReadSource(const fs::path& path)
{
    ContainerFile file{path.filename(), tools::Input::File(path).ReadRest()};
    // Done before encoding, or the mark would become the dictionary's first code point.
    tools::DropByteOrderMark(file.bytes);
    try {
        if (file.name == "lex_db_w" || file.name == "wlex_db_w")
            file.bytes = EncodeDictionary(file.bytes);
    } catch (const std::invalid_argument& error) {
        // The encoder knows only the line number, so the path is added here.
        throw std::runtime_error(path.string() + ": " + error.what());
    }
    return file;
}

} // namespace

void PackFolder(const fs::path& folder, const fs::path& output)
{
    std::vector<ContainerFile> files;
    for (const fs::path& source : ListSources(folder, output))
        files.push_back(ReadSource(source));
    tools::WriteFile(output, SqueezeDatabase(PackContainer(files)));
}

} // namespace packing
