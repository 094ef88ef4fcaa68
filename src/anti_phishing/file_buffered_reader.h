#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace anti_phishing {

// The bytes of a whole file.
//
// Read-only: any number of threads may read at once.
class IFileBufferedReader
{
public:
    // Returns the count copied. A position at or past the end throws std::length_error.
    virtual std::uint32_t Read(void* buffer, std::uint32_t position, std::uint32_t count) const = 0;
    virtual std::uint64_t Size() const = 0;

protected:
    ~IFileBufferedReader() = default;
};

class FileBufferedReaderImpl final : public IFileBufferedReader
{
public:
    // Reads the file into memory and closes it, so that the caller may delete it.
    static std::shared_ptr<IFileBufferedReader> Create(std::u16string_view path);

    explicit FileBufferedReaderImpl(std::vector<std::uint8_t> bytes) noexcept : m_bytes(std::move(bytes)) {}

    std::uint32_t Read(void* buffer, std::uint32_t position, std::uint32_t count) const override;
    std::uint64_t Size() const override { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace anti_phishing
