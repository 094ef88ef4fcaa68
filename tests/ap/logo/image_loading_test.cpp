/*
 * Feeds drawn and hand-built GIF, PNG and JPEG files from memory to LoadGdImage and checks which
 * load, with what size and colours. The builders nest: Chunk and Segment add the length to a
 * piece, Gif, Png and Jpeg put signature and end mark around the pieces, and Source wraps the
 * bytes for the loader. SizeOf turns a load into a size or "refused", so that tables can state
 * good and bad files alike. FaultySource stands between loader and bytes where reads or seeks have
 * to fail.
 */
#include "ap/logo/image_format.h"
#include "ap/logo/load_gd_image.h"
#include "ap/logo/readable_to_image.h"
#include "ap/logo/source_reader.h"
#include "support/damaged_png.h"
#include "support/libgd_messages.h"
#include "support/memory_file_system.h"
#include "support/picture.h"
#include "support/thrown.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <random>
#include <thread>

namespace ap::logo {
namespace {

using namespace std::string_literals;
using test::Picture;

std::shared_ptr<ImageDataProviderI> Source(const std::string& bytes, std::size_t maxRead = kMaxImageBytes)
{
    return std::make_shared<ReadableToImage>(std::make_shared<test::MemoryFile>(bytes, maxRead));
}

std::string SizeOf(const std::shared_ptr<ImageDataProviderI>& source)
{
    const auto image = LoadGdImage(source);
    return image ? std::to_string(image->width()) + "x" + std::to_string(image->height()) : "refused";
}

Rgb ColorAt(RowImageProviderI<int>& image, std::uint32_t x, std::uint32_t y)
{
    Rgb rgb{};
    image.color(image.row(y)[x], rgb);
    return rgb;
}

std::string Repeated(const std::string& bytes, int count)
{
    std::string all;
    while (count-- > 0)
        all += bytes;
    return all;
}

// 4097 in two bytes becomes 0x10 0x01; bits beyond size bytes are dropped.
std::string BigEndian(std::size_t value, int size)
{
    std::string bytes;
    while (size-- > 0)
        bytes += static_cast<char>(value >> (8 * size));
    return bytes;
}

std::string GifSize(int width, int height)
{
    // GIF wants width before height and low bytes first. Reversing the whole swaps both at once:
    // 4097 by 4096 is 10 00 10 01 here and leaves as 01 10 00 10.
    const std::string reversed = BigEndian(height, 2) + BigEndian(width, 2);
    return {reversed.rbegin(), reversed.rend()};
}

// By default with data for one pixel only; libgd leaves the others blank.
std::string Gif(const std::string& screenSize, const std::string& frameSize,
                const std::string& blocks = "\2\x44\1")
{
    // The blocks bring their own length bytes; the zero that ends them is added here. Ahead of the
    // frame's comma stand 6 + 4 + 3 + 6 = 19 bytes, the offset at which tests insert a comment.
    return "GIF89a" + screenSize + "\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0"s + frameSize + "\0\2"s + blocks +
           "\0;"s;
}

std::string Chunk(const std::string& type, const std::string& content)
{
    // The checksum covers type and content, not the length. It has to be right, or a case could
    // fail for the wrong reason.
    const std::string summed = type + content;
    return BigEndian(content.size(), 4) + summed +
           BigEndian(crc32_z(0, reinterpret_cast<const Bytef*>(summed.data()), summed.size()), 4);
}

std::string Deflated(const std::string& bytes)
{
    uLongf size = compressBound(bytes.size());
    std::string deflated(size, '\0');
    compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    return deflated.substr(0, size);
}

std::string PngHeader(int width, int height, char depth = 1, char colorType = 0)
{
    return Chunk("IHDR", BigEndian(width, 4) + BigEndian(height, 4) + depth + colorType + "\0\0\0"s);
}

// Of one bit a pixel.
std::string BlankPixels(int width, int height)
{
    // A row is one filter byte and its bits rounded up to bytes, so 4097 pixels take 1 + 513.
    return Chunk("IDAT", Deflated(std::string(std::size_t{1} * (1 + (width + 7) / 8) * height, '\0')));
}

// One pixel behind that many empty deflate blocks.
std::string PaddedPixel(int blocks)
{
    const std::size_t zlibHeaderSize = 2;
    // An empty block has five bytes and yields no output, so the checksum at the end of the stream
    // still holds. The blocks must go behind the zlib header; 300'000 of them make 1.5 MB for one
    // pixel.
    return Chunk("IDAT", Deflated("\0\0"s).insert(zlibHeaderSize, Repeated("\0\0\0\xFF\xFF"s, blocks)));
}

std::string Png(const std::string& chunks)
{
    return "\x89PNG\r\n\x1A\n" + chunks + Chunk("IEND", "");
}

std::string Segment(char marker, const std::string& content)
{
    // The length counts its own two bytes but not the marker, so 16 bits leave room for 65533
    // bytes of content.
    return "\xFF"s + marker + BigEndian(content.size() + 2, 2) + content;
}

// Of one component; progressive unless the marker says otherwise.
std::string Frame(int width, int height, char marker = '\xC2')
{
    return Segment(marker, "\x08" + BigEndian(height, 2) + BigEndian(width, 2) + "\1\1\x11\0"s);
}

// Without data; libjpeg leaves the pixels grey.
std::string Scan()
{
    return Segment('\xDA', "\1\1\0\0\0\0"s);
}

// Without a JFIF header, so it takes the road of unknown formats.
std::string Jpeg(const std::string& segments)
{
    // A table of ones and a single one-bit Huffman code are enough for Scan. The segments must put
    // a frame ahead of its scans.
    return "\xFF\xD8" + Segment('\xDB', '\0' + std::string(64, '\1')) +
           Segment('\xC4', "\0\1"s + std::string(16, '\0')) + segments + "\xFF\xD9";
}

// Each format, large enough to take several reads.
std::vector<std::string> NoisyFiles()
{
    Picture picture(160, 120);
    std::minstd_rand random;
    for (int i = 0; i < 160 * 120; ++i)
        picture.Fill(i % 160, i / 160, 1, 1, static_cast<int>(random() & Picture::kWhite));
    return {picture.Png(), picture.Gif(), picture.Jpeg()};
}

// A source whose answers a test may replace.
struct FaultySource : ImageDataProviderI
{
    explicit FaultySource(const std::string& bytes) : sound(Source(bytes)) {}

    std::int32_t read(void* buffer, std::int32_t count) override
    {
        // Reads count from one, so with faultyRead at zero this just counts them. A fault replaces
        // the read and leaves the position of sound alone.
        return ++reads == faultyRead ? fault() : sound->read(buffer, count);
    }
    // Once seeksLeft is used up, a seek fails without moving sound.
    bool seek(std::int32_t position) override { return seeksLeft-- > 0 && sound->seek(position); }
    std::int32_t tell() override { return sound->tell(); }

    std::shared_ptr<ImageDataProviderI> sound;
    int reads = 0;
    int faultyRead = 0;
    std::function<std::int32_t()> fault;
    int seeksLeft = 100;
};

TEST(ImageLoading, SniffsTheFormatAndRewinds)
{
    // PNG needs eleven bytes, three more than its signature has. For JPEG the zero after JFIF
    // matters, and a literal without the suffix s loses it on the way into the string.
    const std::pair<std::string, ImageFormat> cases[] = {
        {"GIF89a", ImageFormat::Gif},
        {"GIF87a and more", ImageFormat::Gif},
        {"GIF89", ImageFormat::Unknown},
        {"GIF88a and more", ImageFormat::Unknown},
        {"\x89PNG\r\n\x1A\n...", ImageFormat::Png},
        {"\x89PNG\r\n\x1A\n..", ImageFormat::Unknown},
        {"\xFF\xD8\xFF\xE0xyJFIF\0"s, ImageFormat::Jpeg},
        {"\xFF\xD8\xFF\xE0xyJFIF", ImageFormat::Unknown},
        {"\xFF\xD8\xFF\xE1xyJFIF\0"s, ImageFormat::Unknown},
    };
    for (const auto& [head, format] : cases) {
        const auto source = Source(head);
        EXPECT_EQ(detectImageFormat(*source), format) << head;
        EXPECT_EQ(source->tell(), 0);
    }
}

TEST(ImageLoading, DecodesEachFormatFromReadsOfAnySize)
{
    Picture picture(37, 21);
    picture.Fill(16, 0, 21, 21, 0x123456);
    const std::string jpeg = picture.Jpeg();
    // Byte 3 is the type of the first segment. Changing it makes the file sniff as unknown, yet it
    // must still decode.
    const std::string withoutJfif = std::string(jpeg).replace(3, 1, "\xE1");
    std::vector files{picture.Png(), picture.Gif(), jpeg, withoutJfif};
    picture.Interlace();
    files.insert(files.end(), {picture.Png(), picture.Gif(), picture.Jpeg()});

    for (const std::string& file : files) {
        for (const std::size_t maxRead : {1, 7, 100000}) {
            SCOPED_TRACE(testing::Message() << "file " << &file - files.data() << ", reads of " << maxRead);
            const auto image = LoadGdImage(Source(file, maxRead));
            ASSERT_TRUE(image);
            ASSERT_EQ(image->width(), 37u);
            ASSERT_EQ(image->height(), 21u);
            EXPECT_EQ(image->row(21), nullptr);
            EXPECT_EQ(image->row(20), image->row(20));
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(ColorAt(*image, 0, 20)[channel], 0xFF, 5);
                // The channels of 0x123456 are 0x12, 0x34 and 0x56, in steps of 0x22. The
                // tolerance is for JPEG, which is lossy.
                EXPECT_NEAR(ColorAt(*image, 36, 0)[channel], 0x12 + 0x22 * channel, 5);
            }
        }
    }
}

TEST(ImageLoading, DecodesEveryKindOfPngPixel)
{
    // The row holds two raw pixels, and second is the colour of the right one. In the first case
    // 0x10 starts with the two-bit pixels 0 and 1, and 1 scales to 255 / 3 = 85. Samples of 16
    // bits repeat their byte, so cutting and scaling them agree. Alpha is dropped.
    const struct
    {
        char depth, colorType;
        std::string palette, row;
        Rgb second;
    } cases[] = {
        {2, 0, "", "\x10", {85, 85, 85}},
        {16, 0, "", "aabb", {'b', 'b', 'b'}},
        {8, 2, Chunk("PLTE", "xyz"), "abcdef", {'d', 'e', 'f'}},
        {4, 3, Chunk("PLTE", "abcdef") + Chunk("tRNS", "\0\0"s), "\x01", {'d', 'e', 'f'}},
        {8, 3, Chunk("PLTE", "abc"), "\xFF\xFF", {0, 0, 0}}, // beyond the palette
        {8, 4, "", "abcd", {'c', 'c', 'c'}},
        {16, 6, "", "aabbccddeeffgghh", {'e', 'f', 'g'}},
    };
    for (const auto& png : cases) {
        const std::string data = Deflated('\0' + png.row);
        // The split after three bytes makes the loader join pixel data across two chunks.
        const auto image =
            LoadGdImage(Source(Png(PngHeader(2, 1, png.depth, png.colorType) + png.palette +
                                   Chunk("IDAT", data.substr(0, 3)) + Chunk("IDAT", data.substr(3)))));
        ASSERT_TRUE(image) << png.row;
        EXPECT_EQ(ColorAt(*image, 1, 0), png.second);
    }
}

struct SizeCase
{
    const char* name;
    std::string file;
    const char* size;
};

// libgd's own messages go to the handler that the host set, and nothing may reach stderr past it.
void ExpectSizesInSilence(const std::vector<SizeCase>& cases)
{
    const test::LibgdMessages hostsHandler;
    for (const SizeCase& expected : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(SizeOf(Source(expected.file)), expected.size) << expected.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << expected.name;
    }
}

TEST(ImageLoading, RefusesTooManyPixelsWhereverTheyAreDeclared)
{
    const std::string jfif = Segment('\xE0', "JFIF\0\1\1\0\0\1\0\1\0\0"s);
    // A whole small image inside a segment, then a comment with the impossible length 0, stray
    // bytes, markers without a length and a fill byte. The real frame must be found behind all
    // this, and the 8x8 one not taken for it.
    const std::string clutter =
        Segment('\xE1', Frame(8, 8) + Scan() + "\xFF\xD9") + "\xFF\xFE\0\0junk\xFF\0\xFF\1\xFF\xD0\xFF\xFF"s;
    // The limit is on the product: 8192 * 2048 and 4096 * 4096 are both 16777216 and pass, while
    // one more row or column is refused. The decoy has the content of a 1x1 header under another
    // chunk type.
    ExpectSizesInSilence({
        {"GIF at the limit", Gif(GifSize(8192, 2048), GifSize(8192, 2048)), "8192x2048"},
        {"GIF screen", Gif(GifSize(4097, 4096), GifSize(1, 1)), "refused"},
        {"GIF frame", Gif(GifSize(1, 1), GifSize(4097, 4096)), "refused"},
        {"PNG at the limit", Png(PngHeader(4096, 4096) + BlankPixels(4096, 4096)), "4096x4096"},
        {"PNG", Png(PngHeader(4096, 4097) + BlankPixels(4096, 4097)), "refused"},
        {"PNG behind a decoy",
         Png(Chunk("deCo", "\0\0\0\1\0\0\0\1\1\0\0\0\0"s) + PngHeader(4097, 4096) + BlankPixels(4097, 4096)),
         "refused"},
        {"JPEG at the limit", Jpeg(clutter + Frame(4096, 4096) + Scan()), "4096x4096"},
        {"JPEG behind a thumbnail", Jpeg(clutter + Frame(4097, 4096) + Scan()), "refused"},
        {"JFIF", Jpeg(Frame(4097, 4096) + Scan()).insert(2, jfif), "refused"},
    });
}

TEST(ImageLoading, KeepsWhatWouldStallOrBloatADecoderFromIt)
{
    const std::string header = PngHeader(1, 1);
    const std::string gif = Gif(GifSize(1, 1), GifSize(1, 1));
    // Pairs of cases bracket a limit: 100 scans load and 7000 do not, and with arithmetic coding
    // 300 are already too many. The 6500 scans inside a segment take 65000 bytes, close to the
    // most that its length can state. For the dictionary resets, 85 times three bytes fill a block
    // of 255, hence the 0xFF. The short comment holds a comma and a semicolon, which elsewhere
    // open a frame and end the file.
    ExpectSizesInSilence({
        // libpng would warn of these two, had it seen them.
        {"compressed text",
         Png(header + Chunk("zTXt", "key\0\0"s + Deflated(std::string(1 << 23, 'a'))) + BlankPixels(1, 1)),
         "1x1"},
        {"chunk of 2 GB", Png(header + "\x7F\xFF\xFF\x00tEXt"s), "refused"},
        {"surplus pixels", Png(header + BlankPixels(1, 2)), "refused"},
        {"many deflate blocks", Png(header + PaddedPixel(100'000)), "1x1"},
        {"endless deflate blocks", Png(header + PaddedPixel(300'000)), "refused"},
        {"many scans", Jpeg(Frame(256, 256) + Repeated(Scan(), 100)), "256x256"},
        {"endless scans", Jpeg(Frame(256, 256) + Repeated(Scan(), 7000)), "refused"},
        {"scans behind a reserved marker",
         Jpeg(Frame(256, 256) + Segment('\xDD', "\0\1"s) + Scan() + Segment('\x02', Repeated(Scan(), 6500))),
         "refused"},
        {"arithmetic coding", Jpeg(Frame(256, 256, '\xCA') + Repeated(Scan(), 100)), "256x256"},
        {"too much of it", Jpeg(Frame(256, 256, '\xCA') + Repeated(Scan(), 300)), "refused"},
        {"endless segments", Jpeg(Repeated(Segment('\xEE', ""), 10000) + Frame(8, 8) + Scan()), "refused"},
        {"dictionary resets",
         Gif(GifSize(4096, 2048), GifSize(4096, 2048),
             Repeated("\xFF" + Repeated("\x0C\xC3\x30", 85), 18000)),
         "refused"},
        {"comment", std::string(gif).insert(19, "!\xFE\2,;\0junk"s), "1x1"},
        {"endless comment", std::string(gif).insert(19, "!\xFE" + std::string(kMaxImageBytes, '\xFF') + '\0'),
         "refused"},
    });
}

TEST(ImageLoading, RefusesDamageWithoutWritingToStderr)
{
    const std::string header = PngHeader(1, 1);
    const std::string pixels = BlankPixels(1, 1);
    // The PNG of 1000001 by 1 has few pixels but exceeds libpng's default limit of a million for a
    // side. Filter types end at 4, so 7 is invalid. The PNG without end lacks just its closing
    // chunk. The last two have flaws that must not cost the image.
    ExpectSizesInSilence({
        {"empty", "", "refused"},
        {"text", "This is not an image.", "refused"},
        {"empty GIF frame", Gif(GifSize(1, 1), GifSize(0, 0)), "refused"},
        {"lossless JPEG", Jpeg(Frame(8, 8, '\xC3') + Scan()), "refused"},
        {"PNG depth", Png(PngHeader(1, 1, 3) + pixels), "refused"},
        {"PNG too long", Png(PngHeader(1000001, 1) + BlankPixels(1000001, 1)), "refused"},
        {"PNG filter", Png(header + Chunk("IDAT", Deflated("\7\0"s))), "refused"},
        {"PNG data after the pixels", Png(header + Chunk("IDAT", Deflated("\0\0"s) + "more")), "refused"},
        {"PNG without end", Png(header + pixels).substr(0, 8 + header.size() + pixels.size()), "refused"},
        {"PNG with a needless palette", Png(header + Chunk("PLTE", "abc") + pixels), "1x1"},
        {"PNG with a bad profile", Png(header + Chunk("iCCP", "x") + pixels + Chunk("tIME", "")), "1x1"},
    });
}

TEST(ImageLoading, LeavesLibgdsMessagesToTheHostsHandler)
{
    std::string damaged(test::kPngThatLibgdReports);
    const test::LibgdMessages hostsHandler;
    EXPECT_EQ(SizeOf(Source(damaged)), "refused");
    const std::size_t perImage = hostsHandler.Take().size();
    EXPECT_GT(perImage, 0u);
    {
        // The threads join at the end of this block, before the messages are counted.
        std::vector<std::jthread> threads(4);
        for (std::jthread& thread : threads) {
            thread = std::jthread([&] {
                for (int i = 0; i < 100; ++i)
                    LoadGdImage(Source(damaged));
            });
        }
    }
    EXPECT_EQ(hostsHandler.Take().size(), 400 * perImage);

    // Calls libgd directly, to see that the loader left the host's handler in place.
    gdImageCreateFromPngPtr(static_cast<int>(damaged.size()), damaged.data());
    EXPECT_EQ(hostsHandler.Take().size(), perImage);
}

// The sanitizers see whether a decoder was left by an exception: its memory would leak.
TEST(ImageLoading, SurvivesAFailureOfAnyRead)
{
    for (const std::string& file : NoisyFiles()) {
        // A run without a fault counts the reads, so that the loop can break each of them once.
        const auto counter = std::make_shared<FaultySource>(file);
        ASSERT_EQ(SizeOf(counter), "160x120");

        for (int faultyRead = 1; faultyRead <= counter->reads; ++faultyRead) {
            const auto sizeWith = [&](const std::function<std::int32_t()>& fault) {
                const auto source = std::make_shared<FaultySource>(file);
                source->faultyRead = faultyRead;
                source->fault = fault;
                return SizeOf(source);
            };
            EXPECT_EQ(test::Thrown<std::range_error>(
                          [&] { sizeWith([]() -> int { throw std::range_error("lost"); }); }),
                      "lost");
            // Whether an early end still gives an image depends on the read it hits. A negative
            // count and one far above the request must have the same effect as that end.
            const std::string atEarlyEnd = sizeWith([] { return 0; });
            EXPECT_EQ(sizeWith([] { return -5; }), atEarlyEnd);
            EXPECT_EQ(sizeWith([] { return 1 << 30; }), atEarlyEnd);
        }
    }
}

TEST(ImageLoading, NeverDecodesFromWhereAFailedSeekLeftTheSource)
{
    // The screening has read one block when the decoder is to start again.
    std::string file = Gif(GifSize(1, 1), GifSize(1, 1));
    // The padding puts the second GIF, which is too large, right behind the first block. After two
    // good seeks the next one fails, and a decoder that went on regardless would start in that
    // unscreened GIF.
    file.resize(8192);
    const auto source = std::make_shared<FaultySource>(file + Gif(GifSize(4097, 4096), GifSize(4097, 4096)));
    source->seeksLeft = 2;

    EXPECT_EQ(SizeOf(source), "refused");
}

} // namespace
} // namespace ap::logo
