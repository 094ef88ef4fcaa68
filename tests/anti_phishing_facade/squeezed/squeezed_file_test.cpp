/*
 * Checks that a squeezed file yields its records in order, or else nothing and exactly one trace
 * line that tells why. LoadSqueezedFile is driven through real paths, ParseSqueezedFile through
 * bytes in memory. The fixture's trace hook collects the lines, and the loops take them out with
 * std::exchange so that each row is judged alone. Most input is made by the squeezer and then cut
 * or patched, and two tests bound the memory that false sizes may cost.
 */
#include "anti_phishing_facade/squeezed/squeezed_file.h"
#include "host/local_host.h"
#include "packing/squeezed_writer.h"
#include "packing/squeezer.h"
#include "support/allocation_peak.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace anti_phishing_facade {
namespace {

using namespace std::string_literals;
using packing::SqueezedRecord;
using packing::SqueezeRecords;
using packing::WithSqueezedHeader;
using Lines = std::vector<std::string>;

// Far below what any of the faults below would cost.
constexpr std::size_t kModestBytes = 1 << 20;

struct SqueezedFile : testing::Test
{
    SqueezedFile()
    {
        host.Hooks().trace = [this](uxa::trace_level_t, std::string_view line) { lines.emplace_back(line); };
    }

    // The name must come out as it is, and so never be taken for a format.
    static auto Parse(const std::string& bytes)
    {
        return ParseSqueezedFile({"%s%n", {bytes.begin(), bytes.end()}});
    }

    // Declared before host and so destroyed after it, as the trace hook appends here.
    Lines lines;
    host::LocalHost host;
};

// Overwrites as many bytes as replacement has, in a copy, so the length and the later offsets stay
// as they were while the replacement fits.
std::string Patched(std::string bytes, std::size_t position, const std::string& replacement)
{
    return bytes.replace(position, replacement.size(), replacement);
}

TEST_F(SqueezedFile, ReadsAFileWrittenByHand)
{
    // The record "n" with the data "hi", as 15 scrambled literals, and bytes after the body.
    const auto entries =
        Parse("SQZE\1\0\0\0junk\x0F\0\0\0\x16\0\0\0\x86\x12\x67\xBD"
              "\xFF\x7F\xE1\xEE\xEB\xE2\xA5\xA7\xA7\xA7\xA6\xA7\xA7\xA7\xC9\xCF\xCE\1\0\0\0\0"
              "trailer"s);
    ASSERT_TRUE(entries && entries->size() == 1);
    EXPECT_EQ(entries->front().name, "n");
    EXPECT_EQ(entries->front().data, (std::vector<std::uint8_t>{'h', 'i'}));
}

TEST_F(SqueezedFile, LoadsEveryRecordInOrder)
{
    std::string large;
    for (int i = 0; i < 20'000; ++i)
        large += std::to_string(i * 7919);
    const test::TemporaryFolder folder;
    const auto entries = LoadSqueezedFile(
        folder.Write("file", SqueezeRecords(SqueezedRecord("b", large) + SqueezedRecord("", ""))));
    ASSERT_TRUE(entries && entries->size() == 2);
    EXPECT_TRUE(std::ranges::equal(entries->front().data, large));
    EXPECT_TRUE(entries->back().name.empty() && entries->back().data.empty());
    // No records at all is a valid file: it gives an empty list, not the missing value that stands
    // for failure.
    EXPECT_TRUE(Parse(SqueezeRecords("")).value().empty());
}

TEST_F(SqueezedFile, OpensOnlyARegularFile)
{
    const test::TemporaryFolder folder;
    const std::string pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
    // The reasons are the system's texts for ENOENT, EISDIR and EINVAL. The last is what a device
    // and a pipe get, which are neither regular files nor directories.
    const auto row = [](const std::string& path, const char* reason) {
        return std::pair(path, "CF\tBwX\tError: failed to open file \"" + path + "\" (" + reason + ")\n");
    };
    // The pipe comes last: opened as a file, it would wait for a writer that never comes.
    const std::pair<std::string, std::string> rows[] = {
        row("/absent/%n", "No such file or directory"),
        row(folder.Path(), "Is a directory"),
        row("/dev/zero", "Invalid argument"),
        row(pipe, "Invalid argument"),
    };
    for (const auto& [path, line] : rows) {
        EXPECT_FALSE(LoadSqueezedFile(path));
        EXPECT_EQ(std::exchange(lines, {}), Lines{line});
    }
}

TEST_F(SqueezedFile, ReadsOnlyTheHeaderAndTheBodyThatItDeclares)
{
    const test::TemporaryFolder folder;
    const std::string good = SqueezeRecords(SqueezedRecord("n", "data"));
    const auto trailed = folder.Write("trailed", good);
    // Sparse, so that it costs no disk.
    std::filesystem::resize_file(trailed, 64 << 20);
    // Offset 16 holds the size of the body. 0xFFFFFFF0 plus the 24 bytes of the header is 8 in 32
    // bits, so a sum that wrapped would seem to fit the file.
    const auto claiming = folder.Write("claiming", Patched(good, 16, "\xF0\xFF\xFF\xFF"));

    const test::AllocationPeak peak;
    const auto entries = LoadSqueezedFile(trailed);
    ASSERT_TRUE(entries && entries->size() == 1);
    EXPECT_EQ(entries->front().data, (std::vector<std::uint8_t>{'d', 'a', 't', 'a'}));
    EXPECT_FALSE(LoadSqueezedFile(claiming));
    EXPECT_EQ(lines, Lines{"CF\tBwX\t\"" + claiming.string() + "\" is broken\n"});
    EXPECT_LT(peak.Bytes(), kModestBytes);
}

TEST_F(SqueezedFile, RefusesDamageWithOneLine)
{
    const std::string record = SqueezedRecord("name", "data");
    const std::string good = SqueezeRecords(record);
    const std::string broken = "\"%s%n\" is broken";
    // The header has 24 bytes, so 23 are too few to be recognised. The declared size must be met
    // exactly: the 3 bytes of "abc" fail as 4 and as 2. A record has 12 bytes before its name, so
    // 11 cannot start one. In the last row 0xFFFFFFFF and the other size, 4, wrap to 3.
    const std::pair<std::string, std::string> rows[] = {
        {good.substr(0, 23), "\"%s%n\" is not squeezed file"},
        {Patched(good, 3, "e"), "\"%s%n\" is not squeezed file"},
        {Patched(good, 4, "\2"), "\"%s%n\" has been squeezed by not supported version of squeeze"},
        {good.substr(0, good.size() - 1), broken},
        {Patched(good, good.size() - 1, "\1"), "Error: CRC check failed"},
        {WithSqueezedHeader(packing::Squeeze("abc"), 4), "Error: fatal error"},
        {WithSqueezedHeader(packing::Squeeze("abc"), 2), "Error: fatal error"},
        {WithSqueezedHeader("", 0), "Error: fatal error"},
        {SqueezeRecords(record + record.substr(0, 11)), broken},
        {SqueezeRecords(Patched(record, 0, "f")), broken},
        {SqueezeRecords(record.substr(0, record.size() - 1)), broken},
        // The two sizes add up to 3 in 32 bits.
        {SqueezeRecords(Patched(record, 4, "\xFF\xFF\xFF\xFF")), broken},
    };
    for (const auto& [bytes, message] : rows) {
        EXPECT_FALSE(Parse(bytes)) << message;
        EXPECT_EQ(std::exchange(lines, {}), Lines{"CF\tBwX\t" + message + "\n"});
    }
}

TEST_F(SqueezedFile, CostsWhatTheBodyYieldsNotWhatTheHeaderDeclares)
{
    // Long enough to yield 4 GiB, but its first token is a match that reaches before the start.
    std::string failing(60 << 20, '\0');
    failing.replace(0, 4, "\2\0\xFE\xFF");
    // Each declares 4,294,967,295 bytes; the last one yields only 100,000.
    const std::string files[] = {
        WithSqueezedHeader(failing, UINT32_MAX),
        WithSqueezedHeader("", UINT32_MAX),
        WithSqueezedHeader(packing::Squeeze(std::string(100'000, 'x')), UINT32_MAX),
    };
    for (const std::string& file : files) {
        // Copied before the peak is created, so the megabytes of input do not count against the
        // limit.
        const SqueezedEntry entry{"in memory", {file.begin(), file.end()}};
        const test::AllocationPeak peak;
        EXPECT_FALSE(ParseSqueezedFile(entry));
        // The pointer difference is the index of the row.
        EXPECT_LT(peak.Bytes(), kModestBytes) << &file - files;
        EXPECT_EQ(std::exchange(lines, {}), Lines{"CF\tBwX\tError: fatal error\n"});
    }
}

} // namespace
} // namespace anti_phishing_facade
