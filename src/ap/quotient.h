#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace ap {

// `amount / divisor`, divided in the operands' type and kept in the fallback's, or `fallback` where the
// divisor leaves no quotient: where it is 0, or so small that a finite amount over it is endless or undefined
// in the result's type. A divisor from the settings or a rules file can be either. An amount that is endless
// or undefined already stays so over any other divisor.
template <std::floating_point Number, std::floating_point Result>
constexpr Result QuotientOr(Number amount, Number divisor, Result fallback) noexcept
{
    if (divisor == 0)
        return fallback;
    const Number quotient = amount / divisor;
    // Tested before the conversion, which a number beyond the result's range would make undefined.
    constexpr auto kLargest = static_cast<Number>(std::numeric_limits<Result>::max());
    const bool inRange = quotient <= kLargest && quotient >= -kLargest;
    return inRange || !std::isfinite(amount) ? static_cast<Result>(quotient) : fallback;
}

} // namespace ap
