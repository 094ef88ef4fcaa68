#pragma once

#include "ap/db/readable_file.h"

#include <functional>
#include <memory>
#include <string>

namespace ap {

// The database files, by name.
//
// One thread at a time.
class FileSystemI
{
public:
    using FileVisitor = std::function<void(const std::string& name, std::uint64_t size)>;

    // Empty when there is no such file.
    virtual std::shared_ptr<ReadableFileI> open(const std::string& name) = 0;
    virtual void enumerate(const FileVisitor& visit) = 0;
    virtual ~FileSystemI() = default;
};

} // namespace ap
