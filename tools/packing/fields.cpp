/*
 * Computes the checksum with Boost's crc_32_type over all the bytes at once.
 */
#include "packing/fields.h"

#include <boost/crc.hpp>

namespace packing {

std::uint32_t Crc32(std::string_view bytes)
{
    boost::crc_32_type crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

} // namespace packing
