#pragma once

#include "ap/logo/image_data_provider.h"

#include <span>

namespace ap::logo {

enum class ImageFormat
{
    Gif = 0,
    Png = 1,
    Jpeg = 2,
    Unknown = 4,
};

bool HasGifSignature(std::span<const std::uint8_t> head);
bool HasPngSignature(std::span<const std::uint8_t> head);

// Looks at the next bytes of the source, then rewinds it. Only a JFIF header counts as JPEG.
ImageFormat detectImageFormat(ImageDataProviderI& source);

} // namespace ap::logo
