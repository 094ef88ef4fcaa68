#pragma once

#include "ap/quotient.h"

#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

namespace ap {

// A cap of 0, or one so small that the ratio overflows, would give an endless or undefined input for a
// feature at or below it, so that ratio counts 0.
constexpr double CappedRatio(double value, double cap) noexcept
{
    if (value > cap)
        return 1.0;
    return QuotientOr(value, cap, 0.0);
}

// Turns features into network inputs. The rule of a feature is a list of caps, each of which gives one input;
// a rule that is a single 0 drops its feature.
//
// Read-only once constructed: any number of threads may apply it.
class VectorRules
{
public:
    // The text of a "_rules.txt" file is, for each feature, a count and that many caps.
    // Throws std::runtime_error for a damaged file.
    VectorRules(std::istream& stream, std::uint32_t featureCount);

    // Appends to `inputs`. Throws std::runtime_error for the wrong number of features.
    void apply(std::span<const double> features, std::vector<double>& inputs) const;

private:
    std::vector<std::vector<double>> m_caps; // by feature; empty for a dropped one
};

} // namespace ap
