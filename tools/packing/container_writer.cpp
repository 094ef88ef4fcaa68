/*
 * Builds the container in memory: a header with total size and body checksum, a table with the
 * file count and one offset per file, then each record followed by its data. Table offsets count
 * from the end of the table, but the data position in a record counts from the start of the
 * container.
 */
#include "packing/container_writer.h"

#include "packing/fields.h"

#include <cstdint>
#include <string_view>

namespace packing {
namespace {

// Readers ignore these; they only help a person to recognise the file.
constexpr std::string_view kLeadingBytes = "BWD";
constexpr std::size_t kHeaderSize = kLeadingBytes.size() + 2 * sizeof(std::uint32_t);
// Size 8, position 8, checksum 4 and name length 2, as appended below.
constexpr std::size_t kRecordSizeWithoutName = 22;

} // namespace

std::string PackContainer(const std::vector<ContainerFile>& files)
{
    // For two files the header takes 3 + 8 = 11 bytes and the table 4 * 3 = 12, so the first
    // record starts at 23.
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
