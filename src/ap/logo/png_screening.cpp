#include "ap/logo/image_format.h"
#include "ap/logo/image_screening.h"

#define ZLIB_CONST
#include <boost/endian/conversion.hpp>
#include <zlib.h>

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

// The decoder gets only the chunks that make up the pixels. For the others libpng would allocate whatever
// length they declare and keep all compressed text inflated. What it would complain about in the remaining
// ones is refused here, because libgd leaves libpng's warnings going to stderr. A few remain: that about an
// interlaced image comes from how libgd calls libpng, and cannot be avoided from here.
namespace ap::logo {
namespace {

using boost::endian::load_big_u32;

constexpr std::uint32_t kSignatureSize = 8;
constexpr std::uint32_t kHeaderSize = 13;
constexpr std::uint32_t kChecksumSize = 4;

// libpng's own limit.
constexpr std::uint32_t kMaxSide = 1000000;

// Twenty bytes can make zlib build another pair of decoding tables. Encoders write a block for some thousand
// bytes, or at most one or two for a row.
constexpr std::uint32_t kMaxDeflateBlocks = 250'000;

enum ColorType : std::uint8_t
{
    kGrey = 0,
    kRgb = 2,
    kPalette = 3,
    kGreyAlpha = 4,
    kRgbAlpha = 6,
};

struct Header
{
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bitsPerPixel;
    bool hasPalette;
    bool isInterlaced;
};

// 0 for a combination that does not exist.
std::uint32_t BitsPerPixel(std::uint8_t colorType, std::uint32_t depth)
{
    const bool isPacked = depth == 1 || depth == 2 || depth == 4;
    const std::uint32_t wholeBytes = depth == 8 || depth == 16 ? depth : 0;
    switch (colorType) {
    case kGrey:
        return isPacked ? depth : wholeBytes;
    case kPalette:
        return isPacked || depth == 8 ? depth : 0;
    case kGreyAlpha:
        return 2 * wholeBytes;
    case kRgb:
        return 3 * wholeBytes;
    case kRgbAlpha:
        return 4 * wholeBytes;
    default:
        return 0;
    }
}

std::optional<Header> ParseHeader(const std::array<std::uint8_t, kHeaderSize>& bytes)
{
    const std::uint8_t depth = bytes[8], colorType = bytes[9], compression = bytes[10], filtering = bytes[11],
                       interlacing = bytes[12];
    const Header header{load_big_u32(&bytes[0]), load_big_u32(&bytes[4]), BitsPerPixel(colorType, depth),
                        colorType == kPalette, interlacing == 1};
    if (!IsDecodableSize(header.width, header.height) || std::max(header.width, header.height) > kMaxSide ||
        header.bitsPerPixel == 0 || compression != 0 || filtering != 0 || interlacing > 1)
        return std::nullopt;
    return header;
}

// The pixels that one pass over the image holds.
struct Lattice
{
    std::uint32_t left, top, xStep, yStep;
};

constexpr Lattice kAllPixels{0, 0, 1, 1};
constexpr Lattice kInterlacePasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

std::uint64_t InflatedSize(const Header& header, const Lattice& pass)
{
    const std::uint64_t columns = (header.width + pass.xStep - 1 - pass.left) / pass.xStep;
    const std::uint64_t rows = (header.height + pass.yStep - 1 - pass.top) / pass.yStep;
    // Each row opens with a byte that names its filter.
    return columns == 0 ? 0 : rows * (1 + (columns * header.bitsPerPixel + 7) / 8);
}

std::uint64_t InflatedSize(const Header& header)
{
    if (!header.isInterlaced)
        return InflatedSize(header, kAllPixels);
    std::uint64_t size = 0;
    for (const Lattice& pass : kInterlacePasses)
        size += InflatedSize(header, pass);
    return size;
}

// Checks that the pixel data inflates to exactly the expected size, from a sane number of blocks. libpng
// would work through any surplus, and each megabyte of the file can hold a gigabyte of it.
class PixelDataGauge
{
public:
    explicit PixelDataGauge(std::uint64_t expectedSize) : m_expectedSize(expectedSize)
    {
        if (inflateInit(&m_stream) != Z_OK)
            throw std::bad_alloc();
    }
    PixelDataGauge(const PixelDataGauge&) = delete;
    PixelDataGauge& operator=(const PixelDataGauge&) = delete;
    ~PixelDataGauge() { inflateEnd(&m_stream); }

    // False once the data is known to be wrong.
    bool Add(std::span<const std::uint8_t> data)
    {
        std::array<std::uint8_t, 32768> discarded;
        m_stream.next_in = data.data();
        m_stream.avail_in = static_cast<uInt>(data.size());
        while (m_stream.avail_in != 0 && m_status == Z_OK && m_stream.total_out <= m_expectedSize) {
            m_stream.next_out = discarded.data();
            m_stream.avail_out = static_cast<uInt>(discarded.size());
            m_status = inflate(&m_stream, Z_BLOCK);
            if ((m_stream.data_type & kBetweenBlocks) != 0 && ++m_blocks > kMaxDeflateBlocks)
                return false;
        }
        return m_stream.avail_in == 0 && (m_status == Z_OK || IsComplete());
    }

    bool IsComplete() const noexcept
    {
        return m_status == Z_STREAM_END && m_stream.total_out == m_expectedSize;
    }

private:
    static constexpr int kBetweenBlocks = 0x80; // in zlib's `data_type`

    std::uint64_t m_expectedSize;
    std::uint32_t m_blocks = 0;
    z_stream m_stream{};
    int m_status = Z_OK;
};

// Walks from chunk to chunk and collects those that the decoder will see.
class ChunkWalker
{
public:
    explicit ChunkWalker(SourceReader& reader)
        : m_reader(reader), m_end(reader.Position()), m_kept{{0, m_end}}
    {}

    // Moves to the content of the next chunk that is not marked as ancillary. False at the end of the file.
    bool NextCritical()
    {
        while (Next()) {
            if ((m_head[4] & kAncillaryBit) == 0)
                return true;
        }
        return false;
    }

    bool Is(std::string_view type) const { return std::equal(type.begin(), type.end(), &m_head[4]); }
    std::uint32_t Length() const { return load_big_u32(m_head.data()); }

    void Keep()
    {
        if (m_kept.back().end == m_begin)
            m_kept.back().end = m_end;
        else
            m_kept.push_back({m_begin, m_end});
    }
    const Extents& Kept() const noexcept { return m_kept; }

private:
    static constexpr std::uint8_t kAncillaryBit = 0x20;

    bool Next()
    {
        m_begin = m_end;
        m_reader.Skip(m_begin - m_reader.Position());
        if (!m_reader.ReadAll(m_head) || Length() > kMaxImageBytes)
            return false;
        m_end = m_reader.Position() + Length() + kChecksumSize;
        return true;
    }

    SourceReader& m_reader;
    std::array<std::uint8_t, 8> m_head{}; // length and type
    std::uint32_t m_begin = 0;
    std::uint32_t m_end;
    Extents m_kept;
};

std::optional<Header> ReadHeader(ChunkWalker& chunks, SourceReader& reader)
{
    std::array<std::uint8_t, kHeaderSize> bytes;
    if (!chunks.NextCritical() || !chunks.Is("IHDR") || chunks.Length() != kHeaderSize ||
        !reader.ReadAll(bytes))
        return std::nullopt;
    chunks.Keep();
    return ParseHeader(bytes);
}

bool Measure(SourceReader& reader, std::size_t length, PixelDataGauge& gauge)
{
    while (length != 0) {
        const auto data = reader.Take(length);
        if (data.empty() || !gauge.Add(data))
            return false;
        length -= data.size();
    }
    return true;
}

} // namespace

Extents ScreenPng(SourceReader& reader)
{
    std::array<std::uint8_t, kSignatureSize> signature;
    if (!reader.ReadAll(signature) || !HasPngSignature(signature))
        return {};

    ChunkWalker chunks(reader);
    const std::optional<Header> header = ReadHeader(chunks, reader);
    if (!header)
        return {};

    bool needsPalette = header->hasPalette;
    PixelDataGauge gauge(InflatedSize(*header));
    while (chunks.NextCritical()) {
        if (chunks.Is("PLTE")) {
            if (std::exchange(needsPalette, false))
                chunks.Keep();
        } else if (chunks.Is("IDAT") && !needsPalette && Measure(reader, chunks.Length(), gauge)) {
            chunks.Keep();
        } else if (chunks.Is("IEND") && chunks.Length() == 0 && gauge.IsComplete()) {
            chunks.Keep();
            return chunks.Kept();
        } else {
            break;
        }
    }
    return {};
}

} // namespace ap::logo
