/*
 * Reads and writes whole files and the standard streams through C stdio, turning failures into
 * std::system_error. Input owns its stream through a handle whose deleter is chosen on opening.
 * Its reads check the error flag afterwards, since fread and getc stop alike at an error and at
 * the end.
 */
#include "common/files.h"

#include <array>
#include <cerrno>
#include <system_error>

namespace tools {
namespace {

[[noreturn]] void ThrowLastError(const char* action, const std::string& name)
{
    // Saved first, since building the message may change errno.
    const int error = errno;
    throw std::system_error(error, std::generic_category(), std::string("cannot ") + action + ' ' + name);
}

bool Write(std::FILE* file, std::string_view bytes)
{
    // fwrite may only fill the buffer, so a full disk can first show in fflush.
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

} // namespace

Input Input::File(const std::string& path)
{
    Handle file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        ThrowLastError("read", path);
    return {path, std::move(file)};
}

Input Input::FileOrStandardInput(const std::string& path)
{
    if (path != kStandardInput)
        return File(path);
    // This deleter does nothing, so stdin stays open after the Input is gone.
    return {"standard input", Handle(stdin, [](std::FILE*) { return 0; })};
}

std::size_t Input::Read(std::span<char> buffer)
{
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), m_file.get());
    ThrowIfFailed();
    return count;
}

std::optional<std::string> Input::ReadLine()
{
    std::string line;
    int c = 0;
    while ((c = std::getc(m_file.get())) != EOF && c != '\n')
        line += static_cast<char>(c);
    ThrowIfFailed();
    // A last line without a line feed still counts: "a\nb" gives a, then b, then nothing.
    if (c == EOF && line.empty())
        return std::nullopt;
    return line;
}

std::string Input::ReadRest()
{
    std::string bytes;
    std::array<char, BUFSIZ> buffer;
    while (const std::size_t count = Read(buffer))
        bytes.append(buffer.data(), count);
    return bytes;
}

void Input::ThrowIfFailed() const
{
    if (std::ferror(m_file.get()))
        ThrowLastError("read", m_name);
}

void DropByteOrderMark(std::string& text)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.starts_with(kMark))
        text.erase(0, kMark.size());
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    // release() comes first so that the handle does not close the stream again, and a failure on
    // closing is still noticed.
    if (!file || !Write(file.get(), bytes) || std::fclose(file.release()) != 0)
        ThrowLastError("write", path);
}

void WriteStandardOutput(std::string_view bytes)
{
    if (!Write(stdout, bytes))
        ThrowLastError("write", "standard output");
}

} // namespace tools
