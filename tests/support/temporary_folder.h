/*
 * Gives a test a folder of its own under the system's temporary directory, fills it on request and
 * removes it in the destructor.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test {

// A new, empty folder that is removed with all it holds.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string name = std::filesystem::temp_directory_path() / "baitwatch-test-XXXXXX";
        // Fills in the six X's in place, so the string then holds the real name.
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot create " + name);
        m_path = name;
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder()
    {
        std::error_code ignored;
        // With an error code this does not throw for a failed removal, which in a destructor would
        // end the program.
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }

    // Creates or replaces a file and returns its path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const
    {
        // An absolute name would replace the folder instead of extending it.
        std::filesystem::path path = m_path / name;
        // The flush brings write errors out while the stream can still be tested; the file is
        // closed before the path is returned.
        if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush))
            throw std::runtime_error("cannot write " + path.string());
        return path;
    }

private:
    std::filesystem::path m_path;
};

} // namespace test
