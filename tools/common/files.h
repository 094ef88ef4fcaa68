#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every failure throws std::system_error, whose text names the file and the cause.
namespace tools {

// A file or a pipe that is read once, from start to end.
class Input
{
public:
    static constexpr const char* kStandardInput = "-";

    static Input File(const std::string& path);
    static Input FileOrStandardInput(const std::string& path);

    // Fills the buffer and returns the count read, which is smaller only at the end.
    std::size_t Read(std::span<char> buffer);
    // Without its line feed. Empty at the end.
    std::optional<std::string> ReadLine();
    std::string ReadRest();

private:
    using Handle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

    Input(std::string name, Handle file) : m_name(std::move(name)), m_file(std::move(file)) {}
    void ThrowIfFailed() const;

    std::string m_name;
    Handle m_file;
};

// Some editors begin a UTF-8 file with this mark, which would become a part of its first word.
void DropByteOrderMark(std::string& text);

void WriteFile(const std::string& path, std::string_view bytes);
// Flushes too, so that a reader at the end of a pipe has each answer at once.
void WriteStandardOutput(std::string_view bytes);

} // namespace tools
