#pragma once

#include <filesystem>

namespace tools {

// A closed pipe or a limit on file sizes is then a failed write like any other.
void IgnoreWriteSignals();

// A signal that ends the program runs no destructor. After this call, those by which users and shells stop a
// program first remove the folder and the files in it. Call it once.
void RemoveWhenInterrupted(const std::filesystem::path& folder);

} // namespace tools
