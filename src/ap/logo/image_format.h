#pragma once

#include "ap/logo/image_data_provider.h"

#include <array>

namespace ap::logo {

enum class ImageFormat
{
    Gif = 0,
    Png = 1,
    Jpeg = 2,
    Unknown = 4,
};

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Looks at the next bytes of the source, then rewinds it. Only a JFIF header counts as JPEG.
ImageFormat detectImageFormat(ImageDataProviderI& source);

} // namespace ap::logo
