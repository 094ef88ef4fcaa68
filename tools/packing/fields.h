#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

// The numbers and checksums that the database formats are made of.
namespace packing {

// Little-endian, as wide as `Field`. Throws std::length_error for a value that does not fit.
template <class Field>
void Append(std::string& out, std::uint64_t value)
{
    if (value > std::numeric_limits<Field>::max())
        throw std::length_error("a name or a file is too long for a database");
    for (std::size_t i = 0; i < sizeof(Field); ++i)
        out += static_cast<char>(value >> (8 * i));
}

std::uint32_t Crc32(std::string_view bytes);

} // namespace packing
