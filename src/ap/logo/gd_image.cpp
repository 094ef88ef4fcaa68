/*
 * Serves a libgd image as rows of int pixels: true-colour rows straight from the image, palette
 * rows as widened copies.
 */
#include "ap/logo/gd_image.h"

#include <algorithm>

namespace gd {

ImgProvider::ImgProvider(gdImage& image) : m_image(image), m_widenedRows(image.trueColor ? 0 : image.sy) {}

const int* ImgProvider::row(std::uint32_t y)
{
    if (y >= height())
        return nullptr;
    if (m_image.trueColor)
        return m_image.tpixels[y];

    // Palette pixels are single bytes, so a row is widened on its first request and kept. The
    // vector is never resized after construction, and a row handed out stays valid as long as the
    // provider.
    std::unique_ptr<int[]>& widened = m_widenedRows[y];
    if (!widened) {
        widened = std::make_unique<int[]>(width());
        std::copy_n(m_image.pixels[y], width(), widened.get());
    }
    return widened.get();
}

void ImgProvider::color(int pixel, ap::logo::Rgb& rgb) const
{
    if (m_image.trueColor) {
        rgb = {gdTrueColorGetRed(pixel), gdTrueColorGetGreen(pixel), gdTrueColorGetBlue(pixel)};
        return;
    }
    // The tables have an entry for every byte, however short the file's palette.
    const auto index = static_cast<std::uint8_t>(pixel);
    rgb = {m_image.red[index], m_image.green[index], m_image.blue[index]};
}

} // namespace gd
