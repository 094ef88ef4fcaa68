/*
 * Wraps a container in three layers: a record with its name and sizes, the scrambling and
 * squeezing of that record, and a file header. The header's unpacked size counts the record's own
 * fields and name as well as the container.
 */
#include "packing/squeezed_writer.h"

#include "anti_phishing_facade/squeezed_format.h"
#include "packing/fields.h"
#include "packing/squeezer.h"

namespace packing {

using namespace anti_phishing_facade::squeezed;

std::string SqueezeDatabase(std::string_view container)
{
    // The module does not look at the name.
    return SqueezeRecords(SqueezedRecord("bwd.dat", container));
}

std::string SqueezedRecord(std::string_view name, std::string_view data)
{
    std::string record;
    Append<std::uint32_t>(record, kRecordMagic);
    Append<std::uint32_t>(record, data.size());
    Append<std::uint32_t>(record, name.size());
    record.append(name).append(data);
    return record;
}

std::string SqueezeRecords(std::string records)
{
    // Scrambled before squeezing, so a reader must unsqueeze first and then apply the same XOR.
    // The length does not change, so records.size() is still the unpacked size.
    for (char& byte : records)
        byte = static_cast<char>(byte ^ kScrambleByte);
    return WithSqueezedHeader(Squeeze(records), records.size());
}

std::string WithSqueezedHeader(std::string_view body, std::uint64_t unpackedSize)
{
    std::string file;
    Append<std::uint32_t>(file, kFileMagic);
    Append<std::uint32_t>(file, kVersion);
    Append<std::uint32_t>(file, 0);
    Append<std::uint32_t>(file, unpackedSize);
    // Size and checksum cover the squeezed body only, not this header.
    Append<std::uint32_t>(file, body.size());
    Append<std::uint32_t>(file, Crc32(body));
    file.append(body);
    return file;
}

} // namespace packing
