#pragma once

#include "ap/db/readable_file.h"

#include <memory>

namespace ap {

// Adds a position query to a readable file.
class ReadableWTell final : public ReadableFileI
{
public:
    // Rewinds the file.
    explicit ReadableWTell(std::shared_ptr<ReadableFileI> file);

    std::int64_t file_seek(std::int64_t position) override;
    std::uint64_t file_size() override;
    std::int64_t file_read(void* buffer, std::uint64_t count) override;

    std::int64_t tell() const noexcept { return m_position; }

private:
    std::shared_ptr<ReadableFileI> m_file;
    std::int64_t m_position = 0;
};

} // namespace ap
