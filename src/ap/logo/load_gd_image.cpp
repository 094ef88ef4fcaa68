/*
 * Turns encoded bytes into a libgd image with an owner. The leading bytes choose a decoder, or all
 * three are tried in turn. DecodeWith first has the matching screener walk the source, and libgd
 * is called only if that yields extents, which go into its reading context.
 */
#include "ap/logo/load_gd_image.h"

#include "ap/logo/gd_image.h"
#include "ap/logo/image_format.h"
#include "ap/logo/image_screening.h"
#include "ap/logo/provider_io_ctx.h"

#include <utility>

namespace ap::logo {
namespace {

struct Decoder
{
    Extents (*screen)(SourceReader&);
    gdImage* (*create)(gdIOCtx*);
};

constexpr Decoder kGifDecoder{ScreenGif, gdImageCreateFromGifCtx};
constexpr Decoder kPngDecoder{ScreenPng, gdImageCreateFromPngCtx};
constexpr Decoder kJpegDecoder{ScreenJpeg, gdImageCreateFromJpegCtx};

gd::ImagePtr DecodeWith(const Decoder& decoder, ImageDataProviderI& source)
{
    SourceReader reader(source);
    // An earlier attempt may have left the source anywhere.
    reader.Seek(0);
    Extents extents = decoder.screen(reader);
    if (extents.empty())
        return nullptr;

    ProviderIOCtx context(source, std::move(extents));
    gd::ImagePtr image(decoder.create(&context));
    // The image already has its owner here, so a throw frees it.
    context.RethrowSourceError();
    return image;
}

gd::ImagePtr decodeImageAnyFormat(ImageDataProviderI& source)
{
    for (const Decoder& decoder : {kPngDecoder, kJpegDecoder, kGifDecoder}) {
        if (gd::ImagePtr image = DecodeWith(decoder, source))
            return image;
    }
    return nullptr;
}

gd::ImagePtr decodeImage(ImageDataProviderI& source)
{
    switch (detectImageFormat(source)) {
    case ImageFormat::Gif:
        return DecodeWith(kGifDecoder, source);
    case ImageFormat::Png:
        return DecodeWith(kPngDecoder, source);
    case ImageFormat::Jpeg:
        return DecodeWith(kJpegDecoder, source);
    case ImageFormat::Unknown:
        break;
    }
    // Also catches a JPEG without a JFIF header: one that starts FF D8 FF E1 matches no signature,
    // yet its screener asks only for FF D8 at the start.
    return decodeImageAnyFormat(source);
}

} // namespace

std::shared_ptr<RowImageProviderI<int>> LoadGdImage(const std::shared_ptr<ImageDataProviderI>& source)
{
    gd::ImagePtr image = source ? decodeImage(*source) : nullptr;
    if (!image)
        return nullptr;
    return std::make_shared<gd::AutoImg>(std::move(image));
}

} // namespace ap::logo
