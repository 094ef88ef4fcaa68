#pragma once

#include "ap/db/readable_file.h"

#include <string_view>

namespace util {

// A readable file over memory that belongs to the caller and outlives the reader.
class ReadableBuffer final : public ap::ReadableFileI
{
public:
    ReadableBuffer(const void* bytes, std::size_t size);

    // A seek to the very end is refused.
    std::int64_t file_seek(std::int64_t position) override;
    std::uint64_t file_size() override { return m_bytes.size(); }
    std::int64_t file_read(void* buffer, std::uint64_t count) override;

    // For a consumer that can do without a copy.
    std::string_view unread() const { return m_bytes.substr(m_position); }

private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
};

} // namespace util
