/*
 * Sorts arriving outlines into groups by how close their boxes lie, and scores how much a group
 * looks like lettering. For a new outline, the grid yields the earlier ones within reach,
 * DefaultGroupCheck picks those that belong with it, and GroupOf leads from them to their groups.
 * The outline then founds a group or joins the oldest match, into which Merge draws the others. It
 * enters the grid only after this search, so it never meets itself.
 */
#include "ap/logo/outline_grouper.h"

namespace logo {
namespace {

using types::Box;
using types::Difference;

constexpr std::uint32_t kMaxDistance = 4;
constexpr std::uint32_t kMaxLetterGapX = 10;
constexpr std::uint32_t kMaxLetterGapY = 4;
constexpr std::uint32_t kMinLetterHeight = 6;
constexpr std::uint32_t kMaxLetterHeight = 29;
constexpr std::uint32_t kMaxMisalignment = 5;

// Smaller cells cost more for large nested outlines, larger ones for dense small outlines.
constexpr std::uint32_t kCellSide = 64;

bool HasLetterHeight(const Box& box)
{
    // Height is the difference of the corners, so 6 to 29 means 7 to 30 rows of pixels.
    return box.Height() >= kMinLetterHeight && box.Height() <= kMaxLetterHeight;
}

// 0 for ranges that overlap.
std::uint32_t Gap(std::uint32_t aLow, std::uint32_t aHigh, std::uint32_t bLow, std::uint32_t bHigh)
{
    const std::uint32_t low = std::max(aLow, bLow);
    // With `low` in the minimum, the unsigned difference cannot wrap: 2 to 9 and 5 to 12 give 5 -
    // 5 = 0, while 2 to 5 and 9 to 12 give 9 - 5 = 4.
    return low - std::min({low, aHigh, bHigh});
}

// Touches every box that DefaultGroupCheck can accept with this one.
Box ReachOf(const Box& box)
{
    static_assert(kMaxDistance <= kMaxLetterGapX && kMaxDistance <= kMaxLetterGapY);
    // The low sides stop at 0 instead of wrapping. The high sides may pass the image's edge, which
    // ForEachCell clamps to the last cells.
    return {box.x0 - std::min(box.x0, kMaxLetterGapX), box.y0 - std::min(box.y0, kMaxLetterGapY),
            box.x1 + kMaxLetterGapX, box.y1 + kMaxLetterGapY};
}

// One point each for standing side by side, for being equally high, and for having the height of letters.
std::int32_t MergePoints(const Box& a, const Box& b)
{
    const std::uint32_t dx = Difference(a.x0 + a.Width() / 2, b.x0 + b.Width() / 2);
    const std::uint32_t dy = Difference(a.y0 + a.Height() / 2, b.y0 + b.Height() / 2);
    // Heights of 10 and 12 with centres 20 apart across and 1 down score all 3 points.
    return int{dy < dx && dy <= kMaxMisalignment} +
           int{Difference(a.Height(), b.Height()) <= kMaxMisalignment} +
           int{HasLetterHeight(a) || HasLetterHeight(b)};
}

} // namespace

bool DefaultGroupCheck(const Box& candidate, const Box& member) noexcept
{
    const std::uint32_t dx = Gap(candidate.x0, candidate.x1, member.x0, member.x1);
    const std::uint32_t dy = Gap(candidate.y0, candidate.y1, member.y0, member.y1);
    if (dx > kMaxLetterGapX || dy > kMaxLetterGapY)
        return false;
    // The distance counts in whole pixels, so anything short of the next one is near enough.
    const bool isNear = dx * dx + dy * dy < (kMaxDistance + 1) * (kMaxDistance + 1);
    // Gaps of 4 and 2 are near, as 16 + 4 < 25. Gaps of 3 and 4 give 25, so one box must have a
    // letter's height.
    return isNear || HasLetterHeight(candidate) || HasLetterHeight(member);
}

OutlineGrouper::OutlineGrouper(std::uint32_t imageWidth, std::uint32_t imageHeight)
    : m_columns(imageWidth / kCellSide + 1),
      m_rows(imageHeight / kCellSide + 1),
      m_cells(std::size_t{m_columns} * m_rows)
{}

template <class Visitor>
void OutlineGrouper::ForEachCell(const Box& box, const Visitor& visit)
{
    const auto column = [&](std::uint32_t x) { return std::min(x / kCellSide, m_columns - 1); };
    const auto row = [&](std::uint32_t y) { return std::min(y / kCellSide, m_rows - 1); };
    for (std::size_t y = row(box.y0); y <= row(box.y1); ++y) {
        for (std::size_t x = column(box.x0); x <= column(box.x1); ++x)
            visit(m_cells[y * m_columns + x]);
    }
}

bool OutlineGrouper::onOutline(const types::Outline& outline, const Box& box)
{
    const auto number = static_cast<Number>(m_placements.size());
    const std::vector<Number> accepting = FindAcceptingGroups(box);
    if (accepting.empty()) {
        m_groups.push_back({HasLetterHeight(box) ? 1 : 0, {{outline, box}}, box});
        m_placements.push_back({box, number, std::prev(m_groups.end())});
    } else {
        const Number oldest = accepting.front();
        // Refers to a list node, so it stays valid when `m_placements` reallocates below.
        Group& group = *m_placements[oldest].group;
        group.members.push_back({outline, box});
        group.box.Widen(box);
        m_placements.push_back({box, oldest, {}});
        for (std::size_t i = 1; i < accepting.size(); ++i)
            Merge(accepting[i], oldest);
    }
    ForEachCell(box, [&](std::vector<Number>& cell) { cell.push_back(number); });
    return true;
}

OutlineGrouper::Number OutlineGrouper::GroupOf(Number outline)
{
    // If 5 leads to 3 and 3 to 1, the walk relinks 5 straight to 1 and ends there, since a group's
    // first outline leads to itself.
    while (m_placements[outline].joined != outline) {
        // Halving the way on each walk keeps all of them short.
        Number& joined = m_placements[outline].joined;
        joined = m_placements[joined].joined;
        outline = joined;
    }
    return outline;
}

// The oldest first.
std::vector<OutlineGrouper::Number> OutlineGrouper::FindAcceptingGroups(const Box& box)
{
    std::vector<Number> groups;
    ForEachCell(ReachOf(box), [&](const std::vector<Number>& cell) {
        for (const Number member : cell) {
            if (!DefaultGroupCheck(box, m_placements[member].box))
                continue;
            // Spares only repeats in a row; sorting removes the rest, such as those from outlines
            // listed in several cells.
            if (const Number group = GroupOf(member); groups.empty() || groups.back() != group)
                groups.push_back(group);
        }
    });
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

void OutlineGrouper::Merge(Number absorbed, Number keeper)
{
    Group& into = *m_placements[keeper].group;
    const auto from = m_placements[absorbed].group;
    into.members.splice(into.members.end(), from->members);
    // Must precede the widening, because the points compare the two boxes as they were apart.
    into.score += from->score + MergePoints(from->box, into.box);
    into.box.Widen(from->box);
    m_groups.erase(from);
    // The keeper has the lower number, so links lead only to older outlines and cannot form a
    // circle. The erased group's iterator is dropped with the old placement.
    m_placements[absorbed] = {m_placements[absorbed].box, keeper, {}};
}

} // namespace logo
