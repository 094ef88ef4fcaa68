#pragma once

#include <array>
#include <cstdint>

namespace ap::logo {

// Red, green and blue, each 0 to 255.
using Rgb = std::array<int, 3>;

// A decoded image. Only `color` knows what a pixel value stands for.
//
// One thread at a time.
template <class Pixel>
class RowImageProviderI
{
public:
    virtual std::uint32_t width() const = 0;
    virtual std::uint32_t height() const = 0;
    // `width` pixels that live as long as the provider, or null below the last row.
    virtual const Pixel* row(std::uint32_t y) = 0;
    virtual void color(Pixel pixel, Rgb& rgb) const = 0;
    virtual ~RowImageProviderI() = default;
};

} // namespace ap::logo
