#pragma once

#include "ap/logo/fast_pixel_matrix.h"
#include "ap/logo/outline.h"

#include <optional>

namespace logo {

// Finds the chains of pixels that part a region from a background of another colour. No pixel is traced
// twice, so a scan takes time in proportion to the image.
//
// Serves one scan, on one thread. The matrix must outlive the finder.
class OutlineFinder
{
public:
    class HandlerI
    {
    public:
        // False ends the scan.
        virtual bool onOutline(const types::Outline& outline, const types::Box& box) = 0;
        virtual ~HandlerI() = default;
    };

    // An outline is large when it spans half the image's width or height.
    OutlineFinder(const ap::logo::FastPixelMatrix* matrix, bool dropLargeOutlines);

    void run(HandlerI* handler);

private:
    // A pixel value with its colour, which is asked for once however often it is compared.
    struct Shade
    {
        int pixel;
        ap::logo::Rgb rgb;
    };

    Shade ShadeOf(int pixel) const;
    bool Differs(const Shade& shade, types::Point point) const;
    std::optional<Shade> FindBackground(types::Point point, const Shade& object) const;

    bool Trace(types::Point start, HandlerI& handler);
    void Follow(types::Point start, types::Box& box, types::Points& path);
    std::optional<types::Point> NextEdge(types::Point point);
    bool TestEdge(types::Point point);
    bool IsDropped(const types::Box& box) const noexcept;

    std::uint8_t& Visited(types::Point point) noexcept
    {
        return m_visited[std::size_t{point.y} * m_width + point.x];
    }

    const ap::logo::FastPixelMatrix& m_matrix;
    std::uint32_t m_width;
    std::uint32_t m_height;
    bool m_dropLargeOutlines;
    std::vector<std::uint8_t> m_visited;

    // Of the outline being traced.
    Shade m_background{};
    Shade m_object{};
    types::Points m_firstPath;
    types::Points m_secondPath;
};

} // namespace logo
