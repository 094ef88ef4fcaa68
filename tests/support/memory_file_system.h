/*
 * Serves database files from memory to code written against the ap file interfaces. The file
 * system makes a new file object at each successful open, with its own copy of the bytes and its
 * own position, so later changes to the map do not reach files already open. Reads advance the
 * position and seeks set it.
 */
#pragma once

#include "ap/db/file_io.h"
#include "ap/db/file_system.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <stdexcept>

namespace test {

// A read-only file that owns its bytes and delivers at most `maxRead` of them a call.
class MemoryFile : public ap::FileIO
{
public:
    explicit MemoryFile(std::string bytes, std::size_t maxRead = std::numeric_limits<std::size_t>::max())
        : m_bytes(std::move(bytes)), m_maxRead(maxRead)
    {}

    std::int64_t file_seek(std::int64_t position) override
    {
        // The end itself is refused too: of 5 bytes, 0 to 4 are accepted and 5 is not, and an
        // empty file refuses even 0. A refusal leaves the position as it was.
        if (position < 0 || position >= std::ssize(m_bytes))
            return kSeekRefused;
        return m_position = position;
    }
    std::uint64_t file_size() override { return m_bytes.size(); }
    std::int64_t file_read(void* buffer, std::uint64_t count) override
    {
        // The copy stops at the last byte, so a read at the end returns 0. The position never
        // passes the size, for which std::string::copy would throw.
        const auto copied = static_cast<std::int64_t>(
            m_bytes.copy(static_cast<char*>(buffer), std::min<std::uint64_t>(count, m_maxRead), m_position));
        m_position += copied;
        return copied;
    }
    std::int64_t file_tell() override { return m_position; }
    // The clone starts at the current position, with the same read limit, and then moves on its
    // own.
    std::shared_ptr<ap::FileIO> clone() override { return std::make_shared<MemoryFile>(*this); }

    void open_for_reading(const std::string&) override { throw std::logic_error("already open"); }
    std::int64_t file_write(const void*, std::uint64_t) override { throw std::logic_error("read-only"); }
    void file_truncate(std::uint64_t) override { throw std::logic_error("read-only"); }

private:
    std::string m_bytes;
    std::size_t m_maxRead;
    std::int64_t m_position = 0;
};

// Database files by name. As in the container, an empty file counts as absent.
class MemoryFileSystem : public ap::FileSystemI
{
public:
    using Files = std::map<std::string, std::string>;

    MemoryFileSystem(std::initializer_list<Files::value_type> content = {}) : files(content) {}

    std::shared_ptr<ap::ReadableFileI> open(const std::string& name) override
    {
        const auto found = files.find(name);
        if (found == files.end() || found->second.empty())
            return nullptr;
        return std::make_shared<MemoryFile>(found->second);
    }
    // Goes in name order and also reports empty files, with size 0, though open returns null for
    // them.
    void enumerate(const FileVisitor& visit) override
    {
        for (const auto& [name, bytes] : files)
            visit(name, bytes.size());
    }

    Files files;
};

} // namespace test
