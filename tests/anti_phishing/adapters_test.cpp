#include "anti_phishing/file_buffered_read_accessor.h"
#include "anti_phishing/stream_adapters.h"
#include "anti_phishing/trace_logger.h"
#include "ap/db/packed_file.h"
#include "ap/log.h"
#include "packing/container_writer.h"
#include "support/fake_stream.h"
#include "support/temporary_folder.h"
#include "support/thrown.h"

namespace anti_phishing {
namespace {

using test::Thrown;

constexpr const char* kReadFailed = "FileBufferedReaderImpl::Create(): failed to read from file";

std::shared_ptr<ap::FileIO> Accessor(std::string_view bytes)
{
    const test::TemporaryFolder folder;
    return std::make_shared<FileBufferedReadAccessor>(
        FileBufferedReaderImpl::Create(folder.Write("file", bytes).u16string()));
}

std::string CreateFailure(const std::filesystem::path& path)
{
    return Thrown<std::runtime_error>([&] { FileBufferedReaderImpl::Create(path.u16string()); });
}

TEST(FileBufferedReader, RefusesWhatItCannotHoldWhole)
{
    const test::TemporaryFolder folder;
    EXPECT_EQ(CreateFailure(folder.Path() / "absent"),
              "FileBufferedReaderImpl::Create(): failed to open file");
    EXPECT_EQ(CreateFailure(folder.Path()), "FileBufferedReaderImpl::Create(): failed to get file size");

    const std::filesystem::path sparse = folder.Write("huge", "");
    std::filesystem::resize_file(sparse, std::uint64_t{1} << 32);
    EXPECT_EQ(CreateFailure(sparse), kReadFailed);
}

TEST(FileBufferedReader, RefusesAFileThatEndsBeforeItsSize)
{
    // The kernel gives such a file the size of a page, whatever it holds.
    const std::filesystem::path path = "/sys/devices/system/cpu/online";
    std::error_code error;
    if (std::filesystem::file_size(path, error) < 4096 || error)
        GTEST_SKIP() << "this system has no file that overstates its size";
    EXPECT_EQ(CreateFailure(path), kReadFailed);
}

TEST(FileBufferedReadAccessor, StaysInsideTheFileAndClonesItsPosition)
{
    const auto file = Accessor("abcde");
    EXPECT_EQ(file->file_seek(2), 2);
    const auto clone = file->clone();
    for (const std::int64_t outside : {-1, 5})
        EXPECT_EQ(Thrown([&] { file->file_seek(outside); }),
                  "FileBufferedReadAccessor::file_seek(): invalid seek");

    char read[8] = {};
    EXPECT_EQ(file->file_read(read, 0), 0);
    EXPECT_EQ(file->file_read(read, 7), 3);
    EXPECT_STREQ(read, "cde");
    EXPECT_EQ(Thrown<std::length_error>([&] { file->file_read(read, 1); }),
              "FileBufferedReaderImpl::Read(): invalid position to start reading");
    EXPECT_EQ(clone->file_tell(), 2);
}

TEST(FileBufferedReadAccessor, CarriesAContainerThatEndsWithAnEmptyTableOrName)
{
    EXPECT_FALSE(ap::CreatePackedFile(Accessor(packing::PackContainer({})))->open("any"));
    EXPECT_FALSE(ap::CreatePackedFile(Accessor(packing::PackContainer({{"", ""}})))->open("any"));
}

TEST(StreamAdapters, PassCallsOnToTheStream)
{
    test::FakeStream stream("0123456789");
    ReadableFileStream text(&stream);
    ImageLoadStream image(&stream);
    char read[8] = {};

    EXPECT_EQ(text.file_size(), 10u);
    EXPECT_EQ(text.file_seek(7), 7);
    EXPECT_EQ(text.file_read(nullptr, 1), 0);
    EXPECT_EQ(text.file_read(read, 5), 3);
    EXPECT_TRUE(image.seek(2));
    EXPECT_FALSE(image.seek(-1));
    EXPECT_EQ(image.read(nullptr, 1), 0);
    EXPECT_EQ(image.read(read + 3, 2), 2);
    EXPECT_EQ(image.tell(), 4);
    EXPECT_STREQ(read, "78923");
    EXPECT_EQ(Thrown<std::invalid_argument>([&] { image.read(read, -1); }),
              "ImageLoadStream::read: negative bytes to read value");
}

TEST(StreamAdapters, ReportAFailedSeekOrQuery)
{
    test::FakeStream stream;
    ReadableFileStream text(&stream);
    ImageLoadStream image(&stream);

    stream.failing = "Seek";
    EXPECT_FALSE(image.seek(0));
    EXPECT_EQ(Thrown([&] { text.file_seek(0); }), "ReadableFileStream::file_seek: invalid seek");
    stream.failing = "GetSize";
    EXPECT_EQ(Thrown([&] { text.file_size(); }), "ReadableFileStream::file_size: failed to get stream size");
    stream.failing = "GetPosition";
    EXPECT_EQ(Thrown([&] { image.tell(); }), "ImageLoadStream::tell: failed to get stream position");
}

TEST(TraceLogger, MapsTheLevelsAndComposesNoRefusedLine)
{
    test::FakeTracer tracer;
    const ap::LogLease lease = ap::SetTraceLogger(std::make_shared<TraceLogger>(&tracer));
    for (const int level : {0, 1, 2})
        ap::LogStream(level).WriteLine("level ", level);
    (ap::LogStream(5) << "streamed").Flush();

    tracer.maxLevel = uxa::kTraceNotice;
    ap::LogStream().WriteLine([] { return ADD_FAILURE() << "composed", 0; });

    EXPECT_EQ(tracer.TakeLines(),
              (std::vector<test::TracedLine>{
                  {700, "level 0"}, {500, "level 1"}, {800, "level 2"}, {300, "streamed"}}));
}

} // namespace
} // namespace anti_phishing
