#pragma once

#include "ap/db/readable_with_tell.h"
#include "ap/logo/image_data_provider.h"

#include <utility>

namespace ap {

// A readable file as the source of an image.
class ReadableToImage final : public logo::ImageDataProviderI
{
public:
    // Rewinds the file.
    explicit ReadableToImage(std::shared_ptr<ReadableFileI> file) : m_file(std::move(file)) {}

    std::int32_t read(void* buffer, std::int32_t count) override
    {
        return static_cast<std::int32_t>(m_file.file_read(buffer, static_cast<std::uint64_t>(count)));
    }
    bool seek(std::int32_t position) override { return m_file.file_seek(position) == position; }
    std::int32_t tell() override { return static_cast<std::int32_t>(m_file.tell()); }

private:
    ReadableWTell m_file;
};

} // namespace ap
