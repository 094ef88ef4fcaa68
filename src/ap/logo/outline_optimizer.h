#pragma once

#include "ap/logo/outline_finder.h"

namespace ap {

// Simplifies each outline in place, and passes on those that are not tiny. A crafted image must not stall the
// mail scanner, so the optimiser ends the scan once the image has used up its share of work.
//
// Serves one scan, on one thread. The next handler must outlive the optimiser.
class DefaultOutlineOptimizer final : public ::logo::OutlineFinder::HandlerI
{
public:
    // For a whole image. Twelve megapixels of dense text have about 300,000 points.
    struct Budget
    {
        std::uint64_t points = 2'000'000;
        std::uint64_t chordDistances = 200'000'000;
    };

    explicit DefaultOutlineOptimizer(HandlerI& next) noexcept : m_next(next) {}
    DefaultOutlineOptimizer(HandlerI& next, Budget budget) noexcept : m_next(next), m_budget(budget) {}

    bool onOutline(const ::logo::types::Outline& outline, const ::logo::types::Box& box) override;

private:
    bool Simplify(::logo::types::Points& points);

    HandlerI& m_next;
    Budget m_budget;
};

} // namespace ap
