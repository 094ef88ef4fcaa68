// One layer of the updater's file, with the layers around it made sound. What the reader accepts, the writer
// gives back.

#include "anti_phishing_facade/squeezed/squeezed_file.h"
#include "anti_phishing_facade/squeezed/unsqueeze.h"
#include "anti_phishing_facade/squeezed_format.h"
#include "fuzzer.h"
#include "options.h"
#include "packing/fields.h"
#include "packing/squeezed_writer.h"

#include <cstring>
#include <utility>

namespace fuzz {
namespace {

using namespace anti_phishing_facade;
using squeezed::SqueezedFileHeader;
using Bytes = std::vector<std::uint8_t>;

// The records of a file that is accepted, written anew.
std::optional<std::string> RecordsOf(std::string_view file)
{
    const auto entries = ParseSqueezedFile({"input", {file.begin(), file.end()}});
    if (!entries)
        return std::nullopt;
    std::string records;
    for (const auto& [name, data] : *entries)
        records += packing::SqueezedRecord(name, std::string(data.begin(), data.end()));
    return records;
}

std::optional<std::string> Unsqueezed(std::string_view body, std::size_t room)
{
    const auto output = Unsqueeze(Bytes(body.begin(), body.end()), room);
    if (!output)
        return std::nullopt;
    return std::string(output->begin(), output->end());
}

void TestAsFile(std::string file)
{
    SqueezedFileHeader header{};
    if (file.size() >= sizeof header) {
        std::memcpy(&header, file.data(), sizeof header);
        const std::uint32_t crc = packing::Crc32(file.substr(sizeof header, header.packedSize));
        if (std::exchange(header.packedCrc32, crc) != crc)
            Expect(!RecordsOf(file), "a wrong checksum is refused");
        std::memcpy(file.data(), &header, sizeof header);
    }
    const auto records = RecordsOf(file);
    Expect(!records || records->size() == header.unpackedSize, "a file holds as much as it declares");
}

void TestAsBody(std::string_view body)
{
    const std::size_t limit = MaxUnsqueezedSize(static_cast<std::uint32_t>(body.size()));
    const auto bytes = Unsqueezed(body, limit + squeezed::kMaxLongLength);
    if (!bytes)
        return;
    Expect(bytes->size() <= limit, "no body outgrows its limit");
    Expect(bytes->empty() || !Unsqueezed(body, bytes->size() - 1), "a body is refused where it lacks room");
    const auto records = RecordsOf(packing::WithSqueezedHeader(body, bytes->size()));
    Expect(!records || records->size() == bytes->size(), "records use up their body");
}

void TestAsRecords(const std::string& records)
{
    const std::string file = packing::SqueezeRecords(records);
    std::string scrambled = records;
    for (char& byte : scrambled)
        byte = static_cast<char>(byte ^ squeezed::kScrambleByte);
    Expect(Unsqueezed(file.substr(sizeof(SqueezedFileHeader)), records.size()) == scrambled,
           "squeezing loses nothing");
    Expect(RecordsOf(file).value_or(records) == records, "records are read as they were written");
}

} // namespace

void TestInput(std::string_view input)
{
    switch (TakeOptions<SqueezedOptions>(input).layer % SqueezedOptions::kLayers) {
    case SqueezedOptions::kFile:
        return TestAsFile(std::string(input));
    case SqueezedOptions::kBody:
        return TestAsBody(input);
    default:
        return TestAsRecords(std::string(input));
    }
}

} // namespace fuzz
