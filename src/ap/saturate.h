#pragma once

#include <concepts>
#include <limits>

namespace ap {

// Truncates toward zero. Where a plain cast is undefined it gives the nearest limit, or 0 for a NaN.
template <std::integral Integer>
constexpr Integer SaturatingCast(double value) noexcept
{
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value > static_cast<double>(Limits::min()))
        return static_cast<Integer>(value);
    return value < 0 ? Limits::min() : 0;
}

} // namespace ap
