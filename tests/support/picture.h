#pragma once

#include <gd.h>

#include <memory>
#include <string>

namespace test {

// A true-colour image to draw on and encode. A program that uses it links PkgConfig::gd.
class Picture
{
public:
    static constexpr int kBlack = 0x000000;
    static constexpr int kWhite = 0xFFFFFF;

    Picture(int width, int height, int background = kWhite) : m_image(gdImageCreateTrueColor(width, height))
    {
        Fill(0, 0, width, height, background);
    }

    Picture& Fill(int left, int top, int width, int height, int color = kBlack)
    {
        gdImageFilledRectangle(m_image.get(), left, top, left + width - 1, top + height - 1, color);
        return *this;
    }

    // Applies to all three formats; for JPEG it means progressive.
    Picture& Interlace()
    {
        gdImageInterlace(m_image.get(), 1);
        return *this;
    }

    // Only PNG keeps the colours exactly.
    std::string Png() const { return Encode(gdImagePngPtr); }
    std::string Gif() const { return Encode(gdImageGifPtr); }
    std::string Jpeg() const { return Encode(gdImageJpegPtr, /*quality=*/95); }

    gdImage& Image() { return *m_image; }

private:
    struct Destroyer
    {
        void operator()(gdImage* image) const { gdImageDestroy(image); }
    };

    template <class Encoder, class... Options>
    std::string Encode(Encoder encoder, Options... options) const
    {
        int size = 0;
        const std::unique_ptr<void, decltype(&gdFree)> bytes(encoder(m_image.get(), &size, options...),
                                                             gdFree);
        return {static_cast<const char*>(bytes.get()), static_cast<std::size_t>(size)};
    }

    std::unique_ptr<gdImage, Destroyer> m_image;
};

} // namespace test
