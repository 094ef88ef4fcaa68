#include "anti_phishing_facade/squeezed/squeezed_file.h"

#include "anti_phishing_facade/squeezed/unsqueeze.h"
#include "anti_phishing_facade/squeezed_format.h"
#include "platform/file.h"
#include "velmar/trace.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <span>
#include <system_error>

namespace anti_phishing_facade {
namespace {

using namespace squeezed;
using Bytes = std::span<const std::uint8_t>;

std::nullopt_t Refuse(const std::string& message)
{
    velmar::TraceFormatted("%s\n", message.c_str());
    return std::nullopt;
}

std::string Quoted(const std::string& path)
{
    return '"' + path + '"';
}

std::nullopt_t RefuseAsBroken(const std::string& path)
{
    return Refuse(Quoted(path) + " is broken");
}

// Takes a header off the front of the bytes, if it is there and has the magic number.
template <class Header>
std::optional<Header> TakeHeader(Bytes& bytes, std::uint32_t magic)
{
    static_assert(std::endian::native == std::endian::little);
    Header header{};
    if (bytes.size() < sizeof(header))
        return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (header.magic != magic)
        return std::nullopt;
    bytes = bytes.subspan(sizeof(header));
    return header;
}

std::uint32_t Crc32(Bytes bytes)
{
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> UnpackRecords(const SqueezedFileHeader& header, Bytes body)
{
    // Spares the decoding of a body that cannot yield the size.
    if (header.unpackedSize > MaxUnsqueezedSize(header.packedSize))
        return std::nullopt;
    auto records = Unsqueeze(body, header.unpackedSize);
    if (!records || records->size() != header.unpackedSize)
        return std::nullopt;
    for (std::uint8_t& byte : *records)
        byte ^= kScrambleByte;
    return records;
}

std::optional<std::vector<SqueezedEntry>> SplitRecords(Bytes records, const std::string& path)
{
    std::vector<SqueezedEntry> entries;
    while (!records.empty()) {
        const auto record = TakeHeader<SqueezedFileRecord>(records, kRecordMagic);
        if (!record || std::uint64_t{record->nameLength} + record->dataSize > records.size())
            return RefuseAsBroken(path);
        const Bytes name = records.first(record->nameLength);
        const Bytes data = records.subspan(name.size(), record->dataSize);
        entries.push_back({{name.begin(), name.end()}, {data.begin(), data.end()}});
        records = records.subspan(name.size() + data.size());
    }
    return entries;
}

// The file's bytes up to `end`, or up to its end where that comes first: a header may declare any size. What
// a failed read leaves out is noticed by the checks of the format.
void ReadUpTo(platform::InputFile& input, std::vector<std::uint8_t>& bytes, std::uint64_t end)
{
    const std::size_t start = bytes.size();
    const std::uint64_t available = std::min(end, input.Size().value_or(0));
    if (available <= start)
        return;
    bytes.resize(available);
    bytes.resize(start + input.Read(std::span(bytes).subspan(start)).value_or(0));
}

} // namespace

std::optional<std::vector<SqueezedEntry>> LoadSqueezedFile(const std::string& path)
{
    auto input = platform::InputFile::OpenRegular(path);
    if (!input) {
        const std::string reason = std::generic_category().message(errno);
        return Refuse("Error: failed to open file " + Quoted(path) + " (" + reason + ")");
    }

    // Only the header and the body that it declares take part, so a long trailer is never read.
    SqueezedEntry file{path, {}};
    ReadUpTo(*input, file.data, sizeof(SqueezedFileHeader));
    Bytes header = file.data;
    if (const auto declared = TakeHeader<SqueezedFileHeader>(header, kFileMagic))
        ReadUpTo(*input, file.data, sizeof(SqueezedFileHeader) + std::uint64_t{declared->packedSize});
    input.reset();
    return ParseSqueezedFile(file);
}

std::optional<std::vector<SqueezedEntry>> ParseSqueezedFile(const SqueezedEntry& file)
{
    Bytes rest = file.data;
    const auto header = TakeHeader<SqueezedFileHeader>(rest, kFileMagic);
    if (!header)
        return Refuse(Quoted(file.name) + " is not squeezed file");
    if (header->version != kVersion)
        return Refuse(Quoted(file.name) + " has been squeezed by not supported version of squeeze");
    if (header->packedSize > rest.size())
        return RefuseAsBroken(file.name);

    const Bytes body = rest.first(header->packedSize);
    if (Crc32(body) != header->packedCrc32)
        return Refuse("Error: CRC check failed");
    const auto records = UnpackRecords(*header, body);
    if (!records)
        return Refuse("Error: fatal error");
    return SplitRecords(*records, file.name);
}

} // namespace anti_phishing_facade
