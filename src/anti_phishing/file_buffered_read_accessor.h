#pragma once

#include "anti_phishing/file_buffered_reader.h"
#include "ap/db/file_io.h"
#include "uxa/rtl/non_copyable.h"

namespace anti_phishing {

// A read-only ap::FileIO over a file in memory. Unlike other readable files it throws for a refused seek, and
// for a read that starts at the end.
class FileBufferedReadAccessor final : public ap::FileIO, uxa::NonCopyable
{
public:
    explicit FileBufferedReadAccessor(std::shared_ptr<IFileBufferedReader> reader);

    std::int64_t file_seek(std::int64_t position) override;
    std::uint64_t file_size() override { return m_size; }
    std::int64_t file_read(void* buffer, std::uint64_t count) override;
    std::int64_t file_tell() override { return m_position; }
    std::shared_ptr<ap::FileIO> clone() override;

    void open_for_reading(const std::string& path) override;
    std::int64_t file_write(const void* buffer, std::uint64_t count) override;
    void file_truncate(std::uint64_t size) override;

private:
    std::shared_ptr<IFileBufferedReader> m_reader;
    std::uint32_t m_position = 0;
    std::uint64_t m_size = 0;
};

} // namespace anti_phishing
