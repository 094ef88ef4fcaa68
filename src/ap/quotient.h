#pragma once

#include <cmath>
#include <concepts>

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
    const auto quotient = static_cast<Result>(amount / divisor);
    return std::isfinite(quotient) || !std::isfinite(amount) ? quotient : fallback;
}

} // namespace ap
