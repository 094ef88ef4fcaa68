// A database container, with its checksums repaired. A file that opens is the stretch of the container that
// its record names, and the writer gives back what was read.

#include "ap/db/packed_file.h"
#include "databases.h"
#include "fuzzer.h"
#include "packing/container_writer.h"
#include "packing/fields.h"

#include <cstring>
#include <map>

namespace fuzz {
namespace {

using Files = std::map<std::string, std::string>;

// Positions in the container, and in a record.
constexpr std::size_t kTotalAt = 3, kCrcAt = 7, kCountAt = 11, kTableAt = 15;
constexpr std::size_t kOffsetAt = 8, kDataCrcAt = 16, kNameLengthAt = 20, kNameAt = 22;

// Each entry costs a pass over the container and the table.
constexpr std::size_t kMaxStudiedEntries = 32;

// A view of the format that refuses nothing: what lies outside the container reads as empty or zero.
struct Container
{
    std::string_view Stretch(std::uint64_t at, std::uint64_t size) const
    {
        return at < bytes.size() ? std::string_view(bytes).substr(at, size) : "";
    }

    template <class Number>
    Number Get(std::uint64_t at) const
    {
        std::string_view field = Stretch(at, sizeof(Number));
        return TakeOptions<Number>(field);
    }

    void Put(std::uint64_t at, std::uint32_t number)
    {
        if (at + sizeof number <= bytes.size())
            std::memcpy(&bytes[at], &number, sizeof number);
    }

    std::vector<std::uint64_t> Records() const
    {
        const auto count = Get<std::uint32_t>(kCountAt);
        const auto tableEnd = static_cast<std::uint32_t>(kTableAt + count * sizeof count);
        std::vector<std::uint64_t> records;
        for (std::size_t i = 0; i < std::min<std::size_t>(count, kMaxStudiedEntries); ++i)
            records.push_back(tableEnd + Get<std::uint32_t>(kTableAt + i * sizeof count));
        return records;
    }

    std::string_view NameOf(std::uint64_t record) const
    {
        return Stretch(record + kNameAt, Get<std::uint16_t>(record + kNameLengthAt));
    }

    std::string_view DataOf(std::uint64_t record) const
    {
        return Stretch(Get<std::uint64_t>(record + kOffsetAt), Get<std::uint64_t>(record));
    }

    void RepairChecksums()
    {
        for (const std::uint64_t record : Records())
            Put(record + kDataCrcAt, packing::Crc32(DataOf(record)));
        const std::uint32_t summed = Get<std::uint32_t>(kTotalAt) - std::uint32_t{kCountAt};
        Put(kCrcAt, packing::Crc32(Stretch(kCountAt, summed)));
    }

    std::string bytes;
};

// The engine takes either kind for a damaged database. False after one.
template <class Action>
bool Survives(const Action& action)
try {
    action();
    return true;
} catch (const std::runtime_error&) {
    return false;
} catch (const std::length_error&) {
    return false;
}

std::string ReadRest(ap::ReadableFileI& file)
{
    std::string bytes;
    char block[100];
    while (const std::int64_t count = file.file_read(block, sizeof block))
        bytes.append(block, count);
    return bytes;
}

// Those that open and can be read to their end.
Files ReadFiles(const Container& container)
{
    std::shared_ptr<ap::PackedFile> packed;
    if (!Survives([&] { packed = ap::CreatePackedFile(OpenContainer(container.bytes)); }))
        return {};

    // The first entry of a name wins.
    std::map<std::string, std::string_view> declared;
    for (const std::uint64_t record : container.Records())
        declared.emplace(container.NameOf(record), container.DataOf(record));

    Files files;
    for (const auto& entry : declared) {
        Survives([&] {
            const auto file = packed->open(entry.first);
            if (!file)
                return;
            const std::string bytes = ReadRest(*file);
            Expect(bytes == entry.second && bytes.size() == file->file_size(), "a file is its record's data");
            const std::int64_t middle = std::ssize(bytes) / 2;
            Expect(file->file_seek(middle) == middle && ReadRest(*file) == bytes.substr(middle),
                   "a seek stays inside its file");
            files.emplace(entry.first, bytes);
        });
    }
    Survives([&] {
        packed->enumerate([&, seen = std::size_t{0}](const std::string& name, std::uint64_t) mutable {
            Expect(++seen > kMaxStudiedEntries || declared.contains(name), "only declared files are listed");
        });
    });
    return files;
}

} // namespace

void TestInput(std::string_view input)
{
    Container container{std::string(input)};
    container.RepairChecksums();
    const Files files = ReadFiles(container);
    if (files.empty())
        return;

    std::vector<packing::ContainerFile> list;
    for (const auto& [name, bytes] : files)
        list.push_back({name, bytes});
    Expect(ReadFiles({packing::PackContainer(list)}) == files, "files are read as they were written");

    container.Put(kCrcAt, ~container.Get<std::uint32_t>(kCrcAt));
    Expect(ReadFiles(container).empty(), "a wrong checksum is refused");
}

} // namespace fuzz
