#pragma once

#include "ap/db/readable_file.h"
#include "ap/logo/image_data_provider.h"
#include "uxa/rtl/io.h"
#include "uxa/rtl/non_copyable.h"
#include "uxa/rtl/objptr.h"

// A host stream as the analysis library reads it. Positions and sizes are cut to 32 bits, and a failure of
// the stream throws std::runtime_error; a read that claims more bytes than were asked for is one.
namespace anti_phishing {

class ReadableFileStream final : public ap::ReadableFileI, uxa::NonCopyable
{
public:
    explicit ReadableFileStream(uxa::IIO* stream);

    std::int64_t file_seek(std::int64_t position) override;
    std::uint64_t file_size() override;
    std::int64_t file_read(void* buffer, std::uint64_t count) override;

private:
    uxa::objptr_t<uxa::IIO> m_stream;
};

class ImageLoadStream final : public ap::logo::ImageDataProviderI, uxa::NonCopyable
{
public:
    explicit ImageLoadStream(uxa::IIO* stream);

    std::int32_t read(void* buffer, std::int32_t count) override;
    // Answers false instead of throwing.
    bool seek(std::int32_t position) override;
    std::int32_t tell() override;

private:
    uxa::objptr_t<uxa::IIO> m_stream;
};

} // namespace anti_phishing
