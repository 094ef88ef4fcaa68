#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace logo::types {

// In pixels from the top left corner.
struct Point
{
    std::uint32_t x;
    std::uint32_t y;

    bool operator==(const Point&) const = default;
};

// In path order.
using Points = std::vector<Point>;
using Outline = std::shared_ptr<Points>;

// Both corners belong to the box, so that of a single pixel has the width 0.
struct Box
{
    std::uint32_t x0;
    std::uint32_t y0;
    std::uint32_t x1;
    std::uint32_t y1;

    static Box Around(Point point) noexcept { return {point.x, point.y, point.x, point.y}; }

    std::uint32_t Width() const noexcept { return x1 - x0; }
    std::uint32_t Height() const noexcept { return y1 - y0; }

    void Widen(const Box& other) noexcept
    {
        *this = {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
                 std::max(y1, other.y1)};
    }

    bool operator==(const Box&) const = default;
};

// The way from one point to another. Which points survive a simplification depends on the rounding, so all of
// it stays in single precision.
struct Offset
{
    float x;
    float y;

    float Length() const noexcept { return std::sqrt(x * x + y * y); }
};

inline Offset operator-(Point to, Point from) noexcept
{
    return {static_cast<float>(to.x) - static_cast<float>(from.x),
            static_cast<float>(to.y) - static_cast<float>(from.y)};
}

constexpr std::uint32_t Difference(std::uint32_t a, std::uint32_t b) noexcept
{
    return a > b ? a - b : b - a;
}

} // namespace logo::types
