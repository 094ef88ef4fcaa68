#pragma once

#include <cstdint>

namespace ap {

// Bytes with a position: a database file, a part of a mail, an image.
//
// One thread at a time.
class ReadableFileI
{
public:
    static constexpr std::int64_t kSeekRefused = -1;

    // The position counts from the start. Returns the new position or kSeekRefused.
    virtual std::int64_t file_seek(std::int64_t position) = 0;
    virtual std::uint64_t file_size() = 0;
    // Returns the count copied; 0 or less means that nothing more can be read.
    virtual std::int64_t file_read(void* buffer, std::uint64_t count) = 0;
    virtual ~ReadableFileI() = default;
};

} // namespace ap
