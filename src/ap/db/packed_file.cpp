/*
 * Reads a container that packs many named files into one. Construction checks the container's
 * CRC-32 and keeps only the absolute positions of the entry records; the records themselves are
 * read again on each walk. Opening a name walks to its record, then checks the data and serves it
 * through a clone of the container file. Because walks and opened files use clones, their
 * positions do not disturb each other.
 */
#include "ap/db/packed_file.h"

#include "ap/error.h"

#include <boost/endian/conversion.hpp>
#include <zlib.h>

#include <algorithm>
#include <array>

namespace ap {
namespace {

constexpr std::uint32_t kLeadingBytes = 3;
// Three leading bytes, the u32 length and the u32 CRC: 3 + 4 + 4.
constexpr std::uint32_t kHeaderSize = 11;
constexpr std::size_t kCrcBlockSize = 4096;
constexpr char kShortRead[] = "Failed to read type";

// A position beyond the signed range is still asked for, so that the file's own refusal reaches the caller.
bool SeekTo(FileIO& file, std::uint64_t position)
{
    const auto wanted = static_cast<std::int64_t>(position);
    const std::int64_t landed = file.file_seek(wanted);
    return landed >= 0 && landed == wanted;
}

void ReadExactly(FileIO& file, void* buffer, std::uint64_t count)
{
    // An empty table or name may lie at the very end, where the file refuses even a read of nothing.
    if (count != 0 && file.file_read(buffer, count) != static_cast<std::int64_t>(count))
        throw Error(kShortRead);
}

template <class Number>
Number Read(FileIO& file)
{
    Number number = 0;
    ReadExactly(file, &number, sizeof number);
    return boost::endian::little_to_native(number);
}

constexpr auto ReadU16 = Read<std::uint16_t>;
constexpr auto ReadU32 = Read<std::uint32_t>;
constexpr auto ReadU64 = Read<std::uint64_t>;

// Covers the next `count` bytes, or as many as there are, and leaves the position where it was.
std::uint32_t Crc32OfReadable(FileIO& file, std::uint64_t count)
{
    // The position is put back at the end because both callers go on from it: PackedFile reads the
    // table where the checksum began, and ReadableImpl reads the data.
    const std::int64_t start = file.file_tell();
    uLong crc = 0;
    std::array<Bytef, kCrcBlockSize> block;
    while (count > 0) {
        const std::int64_t delivered =
            file.file_read(block.data(), std::min<std::uint64_t>(count, block.size()));
        // Data that ends early is not an error here. The checksum then covers fewer bytes, and the
        // caller's comparison is what detects the difference.
        if (delivered <= 0)
            break;
        crc = crc32_z(crc, block.data(), static_cast<std::size_t>(delivered));
        count -= delivered;
    }
    file.file_seek(start);
    return static_cast<std::uint32_t>(crc);
}

PackedEntry ReadEntryAt(FileIO& file, std::uint32_t position)
{
    if (!SeekTo(file, position))
        throw Error(kShortRead);
    PackedEntry entry;
    entry.size = ReadU64(file);
    entry.offset = ReadU64(file);
    entry.crc = ReadU32(file);
    entry.name.resize(ReadU16(file));
    ReadExactly(file, entry.name.data(), entry.name.size());
    return entry;
}

} // namespace

// A window of m_size bytes at m_offset in the container, with positions counted from the window's
// start.
class PackedFile::ReadableImpl final : public ReadableFileI
{
public:
    // Opening reads the whole data once for the checksum, so its cost grows with the entry's size.
    ReadableImpl(const PackedEntry& entry, std::shared_ptr<FileIO> container)
        : m_size(entry.size), m_offset(entry.offset), m_container(std::move(container))
    {
        if (!SeekTo(*m_container, m_offset))
            throw Error("Failed to create ReadableFile");
        if (Crc32OfReadable(*m_container, m_size) != entry.crc)
            throw Error("Failed to create ReadableFile crc error");
    }

    std::int64_t file_seek(std::int64_t position) override
    {
        const auto wanted = static_cast<std::uint64_t>(position);
        // The range is tested before the container is moved, so a position out of range leaves
        // both positions alone. With a size of 10, positions 0 to 9 are accepted and 10 is
        // refused.
        if (position < 0 || wanted >= m_size || !SeekTo(*m_container, m_offset + wanted))
            return kSeekRefused;
        m_position = wanted;
        return position;
    }

    std::uint64_t file_size() override { return m_size; }

    std::int64_t file_read(void* buffer, std::uint64_t count) override
    {
        if (count == 0 || m_position >= m_size)
            return 0;
        // The limit keeps a read from running on into bytes beyond the entry: at position 8 of 10,
        // a request for 4 asks for 2.
        const std::int64_t copied = m_container->file_read(buffer, std::min(count, m_size - m_position));
        if (copied > 0)
            m_position += copied;
        return copied;
    }

private:
    std::uint64_t m_size;
    std::uint64_t m_offset;
    std::uint64_t m_position = 0;
    // Nobody else moves it, so it always stands at m_offset + m_position.
    std::shared_ptr<FileIO> m_container;
};

PackedFile::PackedFile(std::shared_ptr<FileIO> file) : m_file(std::move(file))
{
    std::array<char, kLeadingBytes> ignored;
    m_file->file_read(ignored.data(), ignored.size());
    // The length is read in a statement of its own because it precedes the CRC in the file.
    const std::uint32_t total = ReadU32(*m_file);
    CheckCrc(total, ReadU32(*m_file));
    ReadTable();
}

void PackedFile::CheckCrc(std::uint32_t total, std::uint32_t stored)
{
    // The CRC covers what follows the header, so a length of 100 means 89 bytes.
    if (Crc32OfReadable(*m_file, total - kHeaderSize) != stored)
        throw Error("Control summ is invalid");
}

void PackedFile::ReadTable()
{
    const std::uint32_t count = ReadU32(*m_file);
    const std::uint64_t tableSize = std::uint64_t{count} * sizeof(std::uint32_t);
    // The count ends at byte 15, so a table of 3 entries ends at 27, and a stored position of 0
    // becomes 27 below.
    const std::uint64_t tableEnd = m_file->file_tell() + tableSize;
    // Checked first, or four bytes could ask for 16 GiB.
    if (tableEnd > m_file->file_size())
        throw Error(kShortRead);

    m_recordPositions.resize(count);
    ReadExactly(*m_file, m_recordPositions.data(), tableSize);
    for (std::uint32_t& position : m_recordPositions)
        position = boost::endian::little_to_native(position) + static_cast<std::uint32_t>(tableEnd);
}

std::shared_ptr<ReadableFileI> PackedFile::open(const std::string& name)
{
    const PackedEntry entry = FindEntry(name);
    // FindEntry returns a default entry for an unknown name, so this one test covers both absent
    // and empty files.
    if (entry.size == 0)
        return nullptr;
    return std::make_shared<ReadableImpl>(entry, m_file->clone());
}

void PackedFile::enumerate(const FileVisitor& visit)
{
    // Returning false visits every record, including repeated names and entries of size 0 that
    // open would not deliver.
    WalkEntries([&](const PackedEntry& entry) {
        visit(entry.name, entry.size);
        return false;
    });
}

void PackedFile::WalkEntries(const std::function<bool(const PackedEntry&)>& visit)
{
    // The clone's starting position does not matter, since each record is sought by its absolute
    // position.
    const std::shared_ptr<FileIO> file = m_file->clone();
    for (const std::uint32_t position : m_recordPositions) {
        if (visit(ReadEntryAt(*file, position)))
            return;
    }
}

PackedEntry PackedFile::FindEntry(const std::string& name)
{
    PackedEntry found;
    WalkEntries([&](const PackedEntry& entry) {
        if (entry.name != name)
            return false;
        found = entry;
        return true;
    });
    return found;
}

std::shared_ptr<PackedFile> CreatePackedFile(std::shared_ptr<FileIO> file)
{
    return std::make_shared<PackedFile>(std::move(file));
}

} // namespace ap
