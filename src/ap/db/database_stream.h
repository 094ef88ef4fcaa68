#pragma once

#include "ap/db/readable_file.h"

#include <istream>
#include <memory>

namespace ap {

// A text stream over a database file. It reads in the classic locale, and an exception of the file reaches
// the loader, which would otherwise take it for the end of the text.
class DatabaseStream : public std::istream
{
public:
    explicit DatabaseStream(std::unique_ptr<std::streambuf> buffer);

private:
    std::unique_ptr<std::streambuf> m_buffer;
};

// Reads from the start of the file. An absent file, as FileSystemI::open reports it, throws ap::Error.
DatabaseStream OpenDatabaseStream(std::shared_ptr<ReadableFileI> file);

} // namespace ap
