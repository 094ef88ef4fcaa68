#include "ap/logo/image_format.h"
#include "ap/logo/image_screening.h"

#include <boost/endian/conversion.hpp>

#include <algorithm>

// The decoder gets only the screen and the first frame, which is all that it makes an image of.
namespace ap::logo {
namespace {

using boost::endian::load_little_u16;

constexpr int kExtensionIntroducer = '!';
constexpr int kFrameIntroducer = ',';
constexpr int kTrailer = ';';

constexpr std::uint8_t kHasColorTable = 0x80;
constexpr std::uint8_t kColorTableSizeBits = 0x07;

// A frame can have the decoder wipe its 32 KB dictionary before every pixel. A frame of 256 colours needs
// 13 MB to have room for this many wipes.
constexpr std::uint64_t kMaxDictionaryResets = 6'000'000;

void SkipColorTable(SourceReader& reader, std::uint8_t flags)
{
    if (flags & kHasColorTable)
        reader.Skip(std::size_t{3} * (2 << (flags & kColorTableSizeBits)));
}

// Returns the size of their content.
std::uint64_t SkipSubBlocks(SourceReader& reader)
{
    std::uint64_t total = 0;
    for (int size = reader.ReadByte(); size > 0; size = reader.ReadByte())
        total += reader.Skip(size);
    return total;
}

// Stops behind the introducer. Stray bytes between blocks are tolerated.
bool FindFrame(SourceReader& reader)
{
    for (int byte = reader.ReadByte(); byte != SourceReader::kEnd && byte != kTrailer;
         byte = reader.ReadByte()) {
        if (byte == kFrameIntroducer)
            return true;
        if (byte == kExtensionIntroducer) {
            reader.Skip(1); // the label
            SkipSubBlocks(reader);
        }
    }
    return false;
}

// Stops behind the frame's data.
bool IsAffordableFrame(SourceReader& reader)
{
    // Left, top, width, height and flags.
    std::array<std::uint8_t, 9> descriptor;
    if (!reader.ReadAll(descriptor))
        return false;
    const std::uint32_t width = load_little_u16(&descriptor[4]);
    const std::uint32_t height = load_little_u16(&descriptor[6]);
    SkipColorTable(reader, descriptor[8]);

    const int shortestCodeBits = reader.ReadByte() + 1;
    if (!IsDecodableSize(width, height) || shortestCodeBits == 0)
        return false;
    // A reset costs its time only when a pixel follows, so each takes two codes.
    const std::uint64_t codes = 8 * SkipSubBlocks(reader) / shortestCodeBits;
    return std::min(codes / 2, std::uint64_t{width} * height) <= kMaxDictionaryResets;
}

} // namespace

Extents ScreenGif(SourceReader& reader)
{
    // The signature, then the screen's width, height, flags, background and aspect ratio.
    std::array<std::uint8_t, 13> header;
    if (!reader.ReadAll(header) || !HasGifSignature(header) ||
        !IsDecodableSize(load_little_u16(&header[6]), load_little_u16(&header[8])))
        return {};
    SkipColorTable(reader, header[10]);
    const Extent screen{0, reader.Position()};

    if (!FindFrame(reader))
        return {};
    const std::uint32_t frameBegin = reader.Position() - 1;
    if (!IsAffordableFrame(reader))
        return {};
    return {screen, {frameBegin, reader.Position()}};
}

} // namespace ap::logo
