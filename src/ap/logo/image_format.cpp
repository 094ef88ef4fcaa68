/*
 * Tells image formats apart by their first bytes. The source's head is read once and compared with
 * fixed signatures, and the GIF and PNG tests also serve callers that hold a header of their own.
 */
#include "ap/logo/image_format.h"

#include "ap/logo/source_reader.h"

namespace ap::logo {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kSniffedBytes = 11;

constexpr std::uint8_t kGif89Signature[] = {'G', 'I', 'F', '8', '9', 'a'};
constexpr std::uint8_t kGif87Signature[] = {'G', 'I', 'F', '8', '7', 'a'};
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJfifSignature[kSniffedBytes] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 'J', 'F', 'I', 'F', 0};
// Leaves out the length of the first segment.
constexpr std::uint8_t kJfifMask[kSniffedBytes] = {1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1};

// An empty mask compares every byte; otherwise a 0 in the mask skips that position.
bool matchSignature(Bytes head, Bytes signature, Bytes mask = {})
{
    // A source that ends early gives a short head, which must not be read past its end.
    if (head.size() < signature.size())
        return false;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if ((mask.empty() || mask[i] != 0) && head[i] != signature[i])
            return false;
    }
    return true;
}

} // namespace

bool HasGifSignature(Bytes head)
{
    return matchSignature(head, kGif89Signature) || matchSignature(head, kGif87Signature);
}

bool HasPngSignature(Bytes head)
{
    return matchSignature(head, kPngSignature);
}

ImageFormat detectImageFormat(ImageDataProviderI& source)
{
    std::array<std::uint8_t, kSniffedBytes> buffer{};
    const Bytes head(buffer.data(), ReadFully(source, buffer));
    source.seek(0);

    if (HasGifSignature(head))
        return ImageFormat::Gif;
    // A PNG needs all 11 bytes here, though its signature has 8: a source of 9 bytes comes out as
    // Unknown.
    if (head.size() == kSniffedBytes && HasPngSignature(head))
        return ImageFormat::Png;
    if (matchSignature(head, kJfifSignature, kJfifMask))
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

} // namespace ap::logo
