#include "packing/container_writer.h"

#include <boost/crc.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace packing {
namespace {

// Readers ignore these; they only help a person to recognise the file.
constexpr std::string_view kLeadingBytes = "BWD";
constexpr std::size_t kHeaderSize = kLeadingBytes.size() + 2 * sizeof(std::uint32_t);
constexpr std::size_t kRecordSizeWithoutName = 22;

template <class Field>
void Append(std::string& out, std::uint64_t value)
{
    if (value > std::numeric_limits<Field>::max())
        throw std::length_error("a name or a file is too long for a database container");
    for (std::size_t i = 0; i < sizeof(Field); ++i)
        out += static_cast<char>(value >> (8 * i));
}

std::uint32_t Crc32(std::string_view bytes)
{
    boost::crc_32_type crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

} // namespace

std::string PackContainer(const std::vector<ContainerFile>& files)
{
    const std::uint64_t tableEnd = kHeaderSize + sizeof(std::uint32_t) * (1 + files.size());
    std::string table;
    std::string entries;
    Append<std::uint32_t>(table, files.size());
    for (const auto& [name, bytes] : files) {
        // Each file's data follows its record.
        const std::uint64_t dataPosition = tableEnd + entries.size() + kRecordSizeWithoutName + name.size();
        Append<std::uint32_t>(table, entries.size());
        Append<std::uint64_t>(entries, bytes.size());
        Append<std::uint64_t>(entries, dataPosition);
        Append<std::uint32_t>(entries, Crc32(bytes));
        Append<std::uint16_t>(entries, name.size());
        entries.append(name).append(bytes);
    }

    const std::string body = table + entries;
    std::string container(kLeadingBytes);
    Append<std::uint32_t>(container, kHeaderSize + body.size());
    Append<std::uint32_t>(container, Crc32(body));
    return container + body;
}

} // namespace packing
