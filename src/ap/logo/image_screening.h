#pragma once

#include "ap/logo/source_reader.h"

#include <vector>

// libgd's decoders believe what a file declares and cannot be interrupted, so a file is walked through before
// one of them sees it.
namespace ap::logo {

// A few bytes can declare gigabytes of pixels.
constexpr std::uint64_t kMaxImagePixels = 4096 * 4096;

constexpr bool IsDecodableSize(std::uint32_t width, std::uint32_t height) noexcept
{
    return width != 0 && height != 0 && std::uint64_t{width} * height <= kMaxImagePixels;
}

struct Extent
{
    std::uint32_t begin;
    std::uint32_t end;
};

// The stretches of a source that its decoder may read, in ascending order. Empty for a file that is of
// another format, is damaged, or would cost too much.
using Extents = std::vector<Extent>;

// The reader stands at the start of the file.
Extents ScreenGif(SourceReader& reader);
Extents ScreenJpeg(SourceReader& reader);
Extents ScreenPng(SourceReader& reader);

} // namespace ap::logo
