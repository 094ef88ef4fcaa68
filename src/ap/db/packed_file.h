#pragma once

#include "ap/db/file_io.h"
#include "ap/db/file_system.h"

#include <vector>

namespace ap {

struct PackedEntry
{
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
    std::uint32_t crc = 0;
    std::string name;
};

// The container that all databases arrive in. Numbers are little-endian.
//
//   header   3 bytes without meaning, u32 length of the container, u32 CRC-32 of all that follows
//   table    u32 count, then for each entry the u32 position of its record, counted from the table's end
//   record   u64 size, u64 position of the data in the container, u32 CRC-32 of the data, u16 length, name
//
// Records and data lie anywhere after the table.
//
// One thread at a time. The files that it opens are independent of it and of each other.
class PackedFile final : public FileSystemI
{
public:
    // The file's position must be 0.
    explicit PackedFile(std::shared_ptr<FileIO> file);

    // Checks the file's CRC-32. The first entry of a name wins, and one of size 0 counts as absent.
    std::shared_ptr<ReadableFileI> open(const std::string& name) override;
    void enumerate(const FileVisitor& visit) override;

private:
    class ReadableImpl;

    void CheckCrc(std::uint32_t total, std::uint32_t stored);
    void ReadTable();
    // The visitor returns true to stop.
    void WalkEntries(const std::function<bool(const PackedEntry&)>& visit);
    PackedEntry FindEntry(const std::string& name);

    std::shared_ptr<FileIO> m_file;
    std::vector<std::uint32_t> m_recordPositions;
};

std::shared_ptr<PackedFile> CreatePackedFile(std::shared_ptr<FileIO> file);

} // namespace ap
