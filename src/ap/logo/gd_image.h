#pragma once

#include "ap/logo/row_image_provider.h"

#include <gd.h>

#include <memory>
#include <vector>

namespace gd {

struct ImageDeleter
{
    void operator()(gdImage* image) const noexcept { gdImageDestroy(image); }
};

using ImagePtr = std::unique_ptr<gdImage, ImageDeleter>;

// The rows of a libgd image that outlives the provider. A pixel value is a palette index or a packed colour.
//
// One thread at a time.
class ImgProvider : public ap::logo::RowImageProviderI<int>
{
public:
    explicit ImgProvider(gdImage& image);

    std::uint32_t width() const override { return m_image.sx; }
    std::uint32_t height() const override { return m_image.sy; }
    const int* row(std::uint32_t y) override;
    void color(int pixel, ap::logo::Rgb& rgb) const override;

private:
    gdImage& m_image;
    std::vector<std::unique_ptr<int[]>> m_widenedRows; // of a palette image, as they are asked for
};

// A provider that owns its image.
class AutoImg final : public ImgProvider
{
public:
    explicit AutoImg(ImagePtr image) : ImgProvider(*image), m_owned(std::move(image)) {}

private:
    ImagePtr m_owned;
};

} // namespace gd
