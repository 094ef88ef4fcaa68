#include "png_chunks.h"

#include "packing/fields.h"

#include <boost/endian/conversion.hpp>
#include <zlib.h>

namespace fuzz {
namespace {

// Of a chunk's length, type and checksum.
constexpr std::size_t kFieldSize = 4;

std::string Deflated(std::string_view bytes)
{
    uLongf size = compressBound(bytes.size());
    std::string deflated(size, '\0');
    compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    deflated.resize(size);
    return deflated;
}

} // namespace

std::string BigEndian(std::uint32_t number)
{
    std::string bytes;
    packing::Append<std::uint32_t>(bytes, number);
    return {bytes.rbegin(), bytes.rend()};
}

std::string PngChunk(std::string_view type, std::string_view content)
{
    const std::string summed = std::string(type).append(content);
    return BigEndian(static_cast<std::uint32_t>(content.size())) + summed + BigEndian(packing::Crc32(summed));
}

std::string FinishPng(std::string_view draft)
{
    if (!draft.starts_with(kPngSignature))
        return std::string(draft);

    std::string file(kPngSignature);
    draft.remove_prefix(file.size());
    while (draft.size() >= 3 * kFieldSize) {
        const std::size_t length =
            boost::endian::load_big_u32(reinterpret_cast<const unsigned char*>(draft.data()));
        if (length > draft.size() - 3 * kFieldSize)
            break;
        const std::string_view type = draft.substr(kFieldSize, kFieldSize);
        const std::string_view content = draft.substr(2 * kFieldSize, length);
        file += type == kRawPixelsChunk ? PngChunk("IDAT", Deflated(content)) : PngChunk(type, content);
        draft.remove_prefix(length + 3 * kFieldSize);
    }
    return file.append(draft);
}

} // namespace fuzz
