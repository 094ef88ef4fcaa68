/*
 * Opens a hand-written container from memory, lists and reads it, then damages it in chosen
 * places, and passes PackContainer's output through the same reader. The tests take readers by
 * name and compare what ReadRest gets from their current position. Damage below the checksum is
 * resealed, since a wrong checksum would be reported first and hide the error that the case aims
 * at.
 */
#include "ap/db/packed_file.h"
#include "ap/error.h"
#include "packing/container_writer.h"
#include "support/allocation_peak.h"
#include "support/memory_file_system.h"
#include "support/thrown.h"

#include <boost/crc.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace ap {
namespace {

using namespace std::string_view_literals;
using test::Thrown;

// Written by hand, so that the reader and the writer cannot share a mistake.
constexpr std::string_view kContainer = "xyz\x54\0\0\0\xBA\x3F\x67\x96"
                                        "\2\0\0\0\x21\0\0\0\x0A\0\0\0"
                                        "0123456789"
                                        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0e"
                                        "\x0A\0\0\0\0\0\0\0\x17\0\0\0\0\0\0\0\xC6\xC7\x84\xA6\6\0digits"sv;
// Numbers are little-endian. The checksum at 7 covers everything from the count at 11 on. The
// table has one 4-byte offset per file, counted from byte 23: 33 leads to 56, the record of
// digits, and 10 to 33, the record of e. A record holds size (8 bytes), data offset from the
// container's start (8), CRC-32 of the data (4), name length (2) and name. The 0x54 at byte 3 is
// 84, the whole length.
constexpr std::size_t kChecksumAt = 7, kCountAt = 11, kTableAt = 15, kDataAt = 23, kDigitsRecordAt = 56;

std::shared_ptr<PackedFile> Open(std::string_view container)
{
    return CreatePackedFile(std::make_shared<test::MemoryFile>(std::string(container)));
}

std::string ReadRest(ReadableFileI& file)
{
    // The spare byte asks for more than the file has, so a reader that ran past its end would show
    // here.
    std::string bytes(file.file_size() + 1, '\0');
    bytes.resize(file.file_read(bytes.data(), bytes.size()));
    return bytes;
}

// The container with some bytes replaced, under a checksum that fits again.
std::string Resealed(std::size_t position, std::string_view bytes)
{
    // As many bytes go in as come out, so the offsets above stay valid.
    std::string container = std::string(kContainer).replace(position, bytes.size(), bytes);
    boost::crc_32_type crc;
    crc.process_bytes(container.data() + kCountAt, container.size() - kCountAt);
    const std::uint32_t checksum = crc.checksum();
    std::memcpy(container.data() + kChecksumAt, &checksum, sizeof checksum);
    return container;
}

TEST(PackedFile, ListsAndOpensItsFiles)
{
    const auto container = Open(kContainer);
    std::string listing;
    container->enumerate([&](const std::string& name, std::uint64_t size) {
        listing += name + ':' + std::to_string(size) + ' ';
    });
    EXPECT_EQ(listing, "digits:10 e:0 ");
    EXPECT_EQ(ReadRest(*container->open("digits")), "0123456789");
    // The empty file e is listed but yields no reader, and names must match in full and in case.
    for (const char* absent : {"e", "Digits", "digit", ""})
        EXPECT_FALSE(container->open(absent)) << absent;
}

TEST(PackedFile, ReadersStayInsideTheirFileAndMoveIndependently)
{
    auto container = Open(kContainer);
    const auto first = container->open("digits");
    const auto second = container->open("digits");
    // The readers have to work on after their container is released.
    container.reset();

    EXPECT_EQ(first->file_seek(9), 9);
    EXPECT_EQ(first->file_seek(4), 4);
    // Position 10 is the end and is refused like -1, and both refusals leave the position at 4.
    EXPECT_EQ(first->file_seek(10), -1);
    EXPECT_EQ(first->file_seek(-1), -1);
    EXPECT_EQ(ReadRest(*first), "456789");
    EXPECT_EQ(ReadRest(*first), "");
    EXPECT_EQ(ReadRest(*second), "0123456789");
}

TEST(PackedFile, RefusesDamage)
{
    // The cut at 9 falls inside the checksum. The count 0x40000001 times 4 bytes per entry wraps
    // to 4 in 32 bits, so the size of the table needs a wider or bounded calculation. The name
    // length 7 makes the last name end at 56 + 22 + 7 = 85, one byte past the container.
    const std::pair<std::string, std::string_view> cases[] = {
        {std::string(kContainer.substr(0, 9)), "Failed to read type"},
        {std::string(kContainer.substr(0, 60)), "Control summ is invalid"},
        {std::string(kContainer).replace(kChecksumAt, 1, "\xBB"), "Control summ is invalid"},
        {Resealed(kCountAt, "\xFF\xFF\xFF\xFF"), "Failed to read type"},
        {Resealed(kCountAt, "\1\0\0\x40"sv), "Failed to read type"},
        {Resealed(kTableAt, "\xFF\xFF"), "Failed to read type"},
        {Resealed(kDigitsRecordAt + 20, "\7"), "Failed to read type"},
        {Resealed(kDigitsRecordAt + 8, std::string(8, '\xFF')), "Failed to create ReadableFile"},
        {Resealed(kDigitsRecordAt, std::string(8, '\xFF')), "Failed to create ReadableFile crc error"},
        {Resealed(kDataAt, "x"), "Failed to create ReadableFile crc error"},
    };
    for (const auto& damage : cases) {
        const auto file = std::make_shared<test::MemoryFile>(damage.first);
        // What the file declares must cost no more than the file has, also where it is refused in the end.
        const test::AllocationPeak peak;
        EXPECT_EQ(Thrown<Error>([&] { CreatePackedFile(file)->open("digits"); }), damage.second)
            << &damage - cases;
        EXPECT_LT(peak.Bytes(), 64 * 1024u) << &damage - cases;
    }
}

TEST(PackedFile, AnOffsetThatTheFileRefusesToSeekPassesOnItsError)
{
    // Like the database file in memory, it throws for a position outside itself.
    struct StrictFile : test::MemoryFile
    {
        using MemoryFile::MemoryFile;
        std::int64_t file_seek(std::int64_t position) override
        {
            if (position < 0 || static_cast<std::uint64_t>(position) >= file_size())
                throw std::out_of_range("refused seek");
            return MemoryFile::file_seek(position);
        }
        // A copy made through clone() has to refuse the same positions.
        std::shared_ptr<FileIO> clone() override { return std::make_shared<StrictFile>(*this); }
    };
    const std::string container = Resealed(kDigitsRecordAt + 8, std::string(8, '\xFF'));
    EXPECT_EQ(Thrown<std::out_of_range>(
                  [&] { CreatePackedFile(std::make_shared<StrictFile>(container))->open("digits"); }),
              "refused seek");
}

TEST(PackContainer, WritesWhatTheReaderReads)
{
    const std::string large(10000, 'L');
    // For a name packed twice, the reader finds the first entry.
    const auto container =
        Open(packing::PackContainer({{"twice", "first"}, {"large", large}, {"twice", "second"}, {"", ""}}));
    EXPECT_EQ(ReadRest(*container->open("twice")), "first");
    EXPECT_EQ(ReadRest(*container->open("large")), large);
    EXPECT_FALSE(container->open(""));

    // A name's length is stored in 2 bytes, so 65535 is the longest that fits.
    EXPECT_THROW(packing::PackContainer({{std::string(65536, 'n'), "x"}}), std::length_error);
}

} // namespace
} // namespace ap
