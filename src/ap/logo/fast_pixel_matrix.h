/*
 * Asks the image for each row once, in the constructor, and keeps the pointers, so that reading a
 * pixel takes two index steps and no virtual call.
 */
#pragma once

#include "ap/logo/error.h"
#include "ap/logo/row_image_provider.h"

#include <vector>

namespace ap::logo {

// Random access to the pixels of an image that outlives the matrix.
class FastPixelMatrix
{
public:
    explicit FastPixelMatrix(RowImageProviderI<int>* image) : m_image(image)
    {
        if (!image)
            throw Error("FastPixelMatrix: input pointer is null");
        m_rows.resize(image->height());
        for (std::uint32_t y = 0; y < m_rows.size(); ++y)
            m_rows[y] = image->row(y);
    }

    const RowImageProviderI<int>& Image() const noexcept { return *m_image; }

    // Unchecked: x must be below the image's width and y below its height.
    int at(std::uint32_t x, std::uint32_t y) const noexcept { return m_rows[y][x]; }

private:
    const RowImageProviderI<int>* m_image;
    std::vector<const int*> m_rows;
};

} // namespace ap::logo
