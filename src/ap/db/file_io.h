#pragma once

#include "ap/db/readable_file.h"

#include <memory>
#include <string>

namespace ap {

// A random-access file, such as the one that holds the database container.
//
// One thread at a time; a clone may go to another thread.
class FileIO : public virtual ReadableFileI
{
public:
    virtual void open_for_reading(const std::string& path) = 0;
    virtual std::int64_t file_write(const void* buffer, std::uint64_t count) = 0;
    virtual std::int64_t file_tell() = 0;
    virtual void file_truncate(std::uint64_t size) = 0;
    // The same data with a position of its own, which starts where this one is now.
    virtual std::shared_ptr<FileIO> clone() = 0;
};

} // namespace ap
