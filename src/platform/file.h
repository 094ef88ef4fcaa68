#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// An existing file, open for reading; others may read it meanwhile. After a failed call LastError() says why.
//
// One thread at a time.
class InputFile
{
public:
    static std::optional<InputFile> Open(const std::string& path);
    static std::optional<InputFile> Open(std::u16string_view path);
    // Only a regular file: a folder fails with EISDIR, and a pipe, a device or a socket with EINVAL. A pipe
    // fails at once, without waiting for a writer.
    static std::optional<InputFile> OpenRegular(const std::string& path);

    // Empty for what has no size, such as a folder or a pipe.
    std::optional<std::uint64_t> Size() const;

    // Fills the buffer and returns the count read, which is smaller only at the end of the file.
    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer);

private:
    struct Closer
    {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };

    explicit InputFile(std::FILE* file) noexcept : m_file(file) {}

    std::unique_ptr<std::FILE, Closer> m_file;
};

} // namespace platform
