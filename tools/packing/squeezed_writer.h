#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Writes the updater's file. All throw std::length_error for a size that the format cannot hold.
namespace packing {

// The whole file that the module takes as its database, around the result of PackContainer.
std::string SqueezeDatabase(std::string_view container);

// Its three layers, from the inside out.
std::string SqueezedRecord(std::string_view name, std::string_view data);
std::string SqueezeRecords(std::string records);
std::string WithSqueezedHeader(std::string_view body, std::uint64_t unpackedSize);

} // namespace packing
