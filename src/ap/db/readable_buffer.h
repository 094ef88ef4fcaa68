#pragma once

#include "ap/db/readable_file.h"

namespace util {

// A readable file over memory that belongs to the caller and outlives the reader.
class ReadableBuffer final : public ap::ReadableFileI
{
public:
    ReadableBuffer(const void* bytes, std::uint32_t size);

    // A seek to the very end is refused.
    std::int64_t file_seek(std::int64_t position) override;
    std::uint64_t file_size() override { return m_size; }
    std::int64_t file_read(void* buffer, std::uint64_t count) override;

private:
    const char* m_bytes;
    std::uint32_t m_size;
    std::uint32_t m_position = 0;
};

} // namespace util
