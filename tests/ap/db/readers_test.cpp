/*
 * Checks the layers through which a database file is read, from a plain buffer over position
 * tracking and buffering up to a std::istream. The sources are files in memory, some of which get
 * a second, small number so that reads do not fit in one piece. At each layer the tests pin down
 * the position after reads and seeks, and how errors get out.
 */
#include "ap/db/database_stream.h"
#include "ap/db/readable_buffer.h"
#include "ap/db/readable_with_tell.h"
#include "ap/db/safe_buffered_reader.h"
#include "ap/error.h"
#include "support/memory_file_system.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

namespace ap {
namespace {

using test::MemoryFile;
using test::Thrown;

TEST(Readers, RefuseANullSource)
{
    EXPECT_EQ(Thrown<Error>([] { return OpenDatabaseStream(nullptr); }), "null readable for tell");
    EXPECT_EQ(Thrown<Error>([] { return SafeBufferedReader(nullptr, 16); }), "null readable file");
    EXPECT_EQ(Thrown<Error>([] { return util::ReadableBuffer(nullptr, 0); }),
              "ReadableBuffer: inited with nullptr");
}

TEST(ReadableBuffer, SeeksAndReadsOnlyInsideItsBytes)
{
    util::ReadableBuffer file("abcde", 5);
    std::string read(10, '.');
    EXPECT_EQ(file.file_seek(4), 4);
    EXPECT_EQ(file.file_seek(2), 2);
    EXPECT_EQ(file.file_seek(5), -1);
    EXPECT_EQ(file.file_seek(-1), -1);
    // The refused seeks left the position at 2, so 3 of the 10 bytes asked for remain.
    EXPECT_EQ(file.file_read(read.data(), 10), 3);
    EXPECT_EQ(file.file_read(read.data(), 10), 0);
    EXPECT_EQ(read, "cde.......");
}

TEST(ReadableWTell, RewindsTheFileAndFollowsItsPosition)
{
    const auto file = std::make_shared<MemoryFile>("0123456789");
    // The reader starts at 0 wherever the file stood, so its first read takes 012 and its second
    // 3456.
    file->file_seek(7);
    ReadableWTell reader(file);
    char read[8] = {};
    reader.file_read(read, 3);
    reader.file_read(read, 4);
    EXPECT_STREQ(read, "3456");
    EXPECT_EQ(reader.tell(), 7);
    reader.file_seek(2);
    EXPECT_EQ(reader.tell(), 2);
}

TEST(SafeBufferedReader, ReadsAcrossRefillsAndCopiesShareThePosition)
{
    SafeBufferedReader reader(std::make_shared<MemoryFile>("0123456789", 3), 4);
    SafeBufferedReader copy = reader;
    std::string read(12, '.');
    EXPECT_EQ(reader.read(read.data(), 5), 5);
    // The copy goes on at 5, where the original stopped, and gets the 5 bytes left of the 7 it
    // asks for.
    EXPECT_EQ(copy.read(read.data() + 5, 7), 5);
    EXPECT_EQ(reader.read(read.data(), 1), 0);
    EXPECT_EQ(read, "0123456789..");
}

TEST(DatabaseStream, ReadsAndSeeksWhateverTheGlobalLocale)
{
    struct DecimalComma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    // A stream takes the global locale when it is constructed, so the comma must be in force
    // during the opening. With it, 1.5 would be read as 1.
    const std::locale earlier = std::locale::global(std::locale(std::locale(), new DecimalComma));
    auto stream = OpenDatabaseStream(std::make_shared<MemoryFile>("1.5\nlast line", 2));
    std::locale::global(earlier);

    double number = 0;
    std::string line;
    EXPECT_TRUE(std::getline(stream >> number >> std::ws, line));
    EXPECT_EQ(number, 1.5);
    EXPECT_EQ(line, "last line");
    // Reading the last line set eofbit, which seekg clears. Four bytes before the end is the l of
    // line; get() moves on to the i, and one further is the n.
    EXPECT_EQ(stream.seekg(-4, std::ios::end).get(), 'l');
    EXPECT_EQ(stream.seekg(1, std::ios::cur).get(), 'n');
}

TEST(DatabaseStream, PassesOnAnErrorOfTheFile)
{
    struct BrokenFile : MemoryFile
    {
        using MemoryFile::MemoryFile;
        std::int64_t file_read(void*, std::uint64_t) override { throw std::length_error("broken"); }
    };
    auto stream = OpenDatabaseStream(std::make_shared<BrokenFile>("1"));
    int number = 0;
    // operator>> catches what the buffer throws and rethrows it only if the stream's exception
    // mask has badbit.
    EXPECT_EQ(Thrown<std::length_error>([&] { stream >> number; }), "broken");
}

} // namespace
} // namespace ap
