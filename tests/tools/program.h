#pragma once

#include "support/temporary_folder.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

using Arguments = std::vector<std::string>;

struct Outcome
{
    int status = 0; // negative for the signal that ended the program
    std::string out;
    std::string err;
    long peakKibibytes = 0;
};

// Runs one of the project's programs in a folder of its own, which also holds its TMPDIR.
class Program
{
public:
    explicit Program(const std::string& name);

    // Standard output goes to the file `outPath` when one is given. `meanwhile` is called while the program
    // runs.
    Outcome Run(const Arguments& arguments, std::string_view input = {}, const char* outPath = nullptr,
                const std::function<void(pid_t)>& meanwhile = {}) const;

    // Names are relative to the program's folder.
    void Write(const std::filesystem::path& name, std::string_view bytes) const;
    std::string Read(const std::filesystem::path& name) const;
    const std::filesystem::path& Folder() const { return m_folder.Path(); }

private:
    std::string m_path;
    TemporaryFolder m_folder;
};

} // namespace test
