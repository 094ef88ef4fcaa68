#include "ap/logo/outline_optimizer.h"

#include "ap/logo/outline_passes.h"

namespace ap {
namespace {

constexpr std::size_t kMinPoints = 3;
constexpr float kFineTolerance = 0.4f;
constexpr float kCoarseTolerance = 0.98f;
constexpr float kMinTriangleArea = 1.5f;

// Of a box's width and height together.
constexpr std::uint32_t kMaxTinyExtent = 5;

} // namespace

bool DefaultOutlineOptimizer::onOutline(const ::logo::types::Outline& outline, const ::logo::types::Box& box)
{
    // Most outlines of a grainy image are tiny, and nobody would see them simplified.
    if (outline->size() < kMinPoints || box.Width() + box.Height() <= kMaxTinyExtent)
        return true;
    return Simplify(*outline) && m_next.onOutline(outline, box);
}

bool DefaultOutlineOptimizer::Simplify(::logo::types::Points& points)
{
    if (points.size() > m_budget.points)
        return false;
    m_budget.points -= points.size();

    if (!::logo::RemovePointsNearChords(points, kFineTolerance, m_budget.chordDistances))
        return false;
    ::logo::RotateToFarPoint(points);
    ::logo::RebuildCorners(points);
    ::logo::RemoveSmallTriangles(points, kMinTriangleArea);
    if (!::logo::RemovePointsNearChords(points, kCoarseTolerance, m_budget.chordDistances))
        return false;
    ::logo::RebuildCorners(points);
    return true;
}

} // namespace ap
