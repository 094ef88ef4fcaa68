#include "ap/logo/image_screening.h"

#include <boost/endian/conversion.hpp>

#include <algorithm>
#include <optional>

// The walk must find the markers that libjpeg finds: one that it missed could hide a frame or a scan.
namespace ap::logo {
namespace {

using boost::endian::load_big_u16;

enum Marker : int
{
    kStuffedZero = 0x00,
    kFirstFrame = 0xC0,
    kHuffmanTables = 0xC4,
    kFirstArithmeticFrame = 0xC9,
    kArithmeticTables = 0xCC,
    kLastFrame = 0xCF,
    kFirstRestart = 0xD0,
    kStartOfImage = 0xD8,
    kEndOfImage = 0xD9,
    kStartOfScan = 0xDA,
    kMarkerPrefix = 0xFF,
};

// libjpeg keeps some segments in a list that it walks for each new one.
constexpr int kMaxSegments = 10000;

// Ten bytes can declare another pass over the whole image. Encoders write at most 14 passes for a colour
// image and 24 for CMYK, counting each component of a scan as one.
constexpr std::uint64_t kMaxScanWork = 24 * kMaxImagePixels;

// Arithmetic coding packs the slowest possible pass into next to no data.
constexpr std::uint64_t kArithmeticWorkFactor = 24;

// Scans cover whole units of up to 32 x 32 pixels.
constexpr std::uint32_t kMaxUnitSide = 32;

bool IsFrame(int marker)
{
    return marker >= kFirstFrame && marker <= kLastFrame && marker != kHuffmanTables &&
           marker != kArithmeticTables;
}

// The reserved codes below the frames count as bare, because libjpeg steps over them when it looks for a
// lost restart marker.
bool IsBare(int marker)
{
    return marker < kFirstFrame || (marker >= kFirstRestart && marker <= kStartOfImage);
}

// Steps over coded data, garbage, fill bytes and markers without a segment.
int NextSegmentMarker(SourceReader& reader)
{
    int previous = kStuffedZero;
    for (int byte = reader.ReadByte(); byte != SourceReader::kEnd; byte = reader.ReadByte()) {
        if (previous == kMarkerPrefix && byte != kMarkerPrefix && !IsBare(byte))
            return byte;
        previous = byte;
    }
    return kEndOfImage;
}

// The first bytes of a segment's content, and zeros where it has none.
using SegmentHead = std::array<std::uint8_t, 5>;

SegmentHead ReadSegment(SourceReader& reader)
{
    std::array<std::uint8_t, 2> length{};
    reader.Read(length);
    const std::size_t size =
        std::max<std::size_t>(load_big_u16(length.data()), length.size()) - length.size();

    SegmentHead head{};
    reader.Skip(size - reader.Read(std::span(head).first(std::min(size, head.size()))));
    return head;
}

std::uint64_t RoundUpToUnits(std::uint32_t side)
{
    return (side + kMaxUnitSide - 1) / kMaxUnitSide * kMaxUnitSide;
}

// What a pass over one component of the frame costs; empty for a frame that is too large.
std::optional<std::uint64_t> PassWork(int frameMarker, const SegmentHead& frame)
{
    const std::uint32_t height = load_big_u16(&frame[1]);
    const std::uint32_t width = load_big_u16(&frame[3]);
    if (!IsDecodableSize(width, height))
        return std::nullopt;
    const std::uint64_t samples = RoundUpToUnits(width) * RoundUpToUnits(height);
    return frameMarker >= kFirstArithmeticFrame ? samples * kArithmeticWorkFactor : samples;
}

} // namespace

Extents ScreenJpeg(SourceReader& reader)
{
    if (reader.ReadByte() != kMarkerPrefix || reader.ReadByte() != kStartOfImage)
        return {};

    std::optional<std::uint64_t> passWork;
    std::uint64_t work = 0;
    int segments = 0;
    for (int marker = NextSegmentMarker(reader); marker != kEndOfImage; marker = NextSegmentMarker(reader)) {
        const SegmentHead head = ReadSegment(reader);
        if (IsFrame(marker)) {
            const bool isSecond = passWork.has_value();
            passWork = PassWork(marker, head);
            if (isSecond || !passWork)
                return {};
        } else if (marker == kStartOfScan) {
            const std::uint8_t componentCount = head[0];
            work += componentCount * passWork.value_or(0);
        }
        if (++segments > kMaxSegments || work > kMaxScanWork)
            return {};
    }
    if (work == 0)
        return {};
    return {{0, reader.Position()}};
}

} // namespace ap::logo
