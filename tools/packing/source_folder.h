#pragma once

#include <filesystem>

namespace packing {

// Packs the database sources in a folder into the squeezed file `output`, which may lie among them. What is
// thrown names the file and the cause.
void PackFolder(const std::filesystem::path& folder, const std::filesystem::path& output);

} // namespace packing
