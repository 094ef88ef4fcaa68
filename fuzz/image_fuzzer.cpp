// An image file. What is decoded keeps within the size limit and does not depend on the size of the reads.

#include "ap/logo/image_screening.h"
#include "ap/logo/load_gd_image.h"
#include "ap/logo/readable_to_image.h"
#include "databases.h"
#include "fuzzer.h"
#include "options.h"
#include "png_chunks.h"
#include "support/memory_file_system.h"

namespace fuzz {
namespace {

using namespace ap::logo;

// A larger image is only decoded once: it would cost the time of thousands of small ones.
constexpr std::uint64_t kMaxStudiedPixels = 128 * 128;

std::shared_ptr<ImageDataProviderI> Source(const std::string& file, std::size_t maxRead = kMaxImageBytes)
{
    return std::make_shared<ap::ReadableToImage>(std::make_shared<test::MemoryFile>(file, maxRead));
}

bool HaveSamePixels(RowImageProviderI<int>& a, RowImageProviderI<int>& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (std::uint32_t y = 0; y < a.height(); ++y) {
        if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y)))
            return false;
    }
    return true;
}

} // namespace

void TestInput(std::string_view input)
{
    const auto options = TakeOptions<ImageOptions>(input);
    const std::string file = FinishPng(input);

    const auto image = LoadGdImage(Source(file));
    if (image) {
        Expect(IsDecodableSize(image->width(), image->height()), "no image gets past the size limit");
        if (std::uint64_t{image->width()} * image->height() > kMaxStudiedPixels)
            return;
    }

    const auto again = LoadGdImage(Source(file, options.readSize + 1));
    Expect(image ? again && HaveSamePixels(*image, *again) : !again, "short reads change no pixel");
    if (!image)
        return;

    ap::LogoFinderResult found;
    Starter().logoFinder.find(Source(file), found);
    Expect(found.width == image->width() && found.height == image->height(), "a search reports the size");
}

} // namespace fuzz
