#include "ap/logo/outline_passes.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <limits>
#include <optional>

namespace logo {
namespace {

using types::Point;
using types::Points;

constexpr float kLongSegment = 4.0f;
constexpr float kMaxCornerGap = 5.0f;
constexpr float kMaxCornerReach = 4.0f;

float Distance(Point a, Point b)
{
    return (a - b).Length();
}

// A stretch of an outline, both ends included.
struct Range
{
    std::size_t first;
    std::size_t last;

    std::size_t InteriorCount() const noexcept { return last - first - 1; }
};

struct Farthest
{
    std::size_t index;
    float distance;
};

// The first interior point that lies farthest from the line through the ends. Ends that coincide give no
// line; the range is then split at its second point whatever the tolerance.
Farthest FindFarthest(const Points& points, Range range)
{
    const Point from = points[range.first];
    const Point to = points[range.last];
    if (from == to)
        return {range.first + 1, std::numeric_limits<float>::infinity()};

    const auto real = [](std::uint32_t coordinate) { return static_cast<float>(coordinate); };
    const float xFactor = real(from.y) - real(to.y);
    const float yFactor = real(to.x) - real(from.x);
    const float constant = real(from.x) * real(to.y) - real(to.x) * real(from.y);
    const float length = Distance(to, from);

    Farthest farthest{range.first + 1, 0.0f};
    for (std::size_t i = range.first + 1; i < range.last; ++i) {
        const float distance =
            std::abs(real(points[i].x) * xFactor + real(points[i].y) * yFactor + constant) / length;
        if (distance > farthest.distance)
            farthest = {i, distance};
    }
    return farthest;
}

// Highest for two points that are both far from the origin.
float RemotenessOf(Point a, Point b)
{
    const auto squaredRadius = [](Point point) {
        return static_cast<float>(point.x * point.x + point.y * point.y);
    };
    const float low = std::min(squaredRadius(a), squaredRadius(b));
    const float high = std::max(squaredRadius(a), squaredRadius(b));
    return high == 0.0f ? 0.0f : (low + high) * low / high;
}

// Where the line through a and b meets that through c and d, cut to whole pixels. The products are exact and
// there is one division, so a crossing that lies on a pixel is never rounded off it.
std::optional<Point> Intersect(Point a, Point b, Point c, Point d)
{
    const auto delta = [](std::uint32_t to, std::uint32_t from) { return static_cast<double>(to) - from; };
    const double divisor = delta(b.x, a.x) * delta(d.y, c.y) - delta(b.y, a.y) * delta(d.x, c.x);
    if (divisor == 0.0)
        return std::nullopt;

    const double along = delta(c.x, a.x) * delta(d.y, c.y) - delta(c.y, a.y) * delta(d.x, c.x);
    const double x = std::trunc((a.x * divisor + along * delta(b.x, a.x)) / divisor);
    const double y = std::trunc((a.y * divisor + along * delta(b.y, a.y)) / divisor);
    if (std::min(x, y) < 0.0 || std::max(x, y) > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return Point{static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
}

// Segment k runs from point k to the next.
bool IsLongSegment(const Points& points, std::size_t k)
{
    return Distance(points[k + 1], points[k]) > kLongSegment;
}

// The next long segment that does not adjoin segment k, if the outline stays near k's end until then.
std::optional<std::size_t> FindPartner(const Points& points, std::size_t k)
{
    for (std::size_t j = k + 2; j + 1 < points.size() && Distance(points[j], points[k + 1]) <= kMaxCornerGap;
         ++j) {
        if (IsLongSegment(points, j))
            return j;
    }
    return std::nullopt;
}

struct Link
{
    Point corner;
    std::size_t partner;
};

std::optional<Link> FindLink(const Points& points, std::size_t k)
{
    const std::optional<std::size_t> j = IsLongSegment(points, k) ? FindPartner(points, k) : std::nullopt;
    if (!j)
        return std::nullopt;
    const std::optional<Point> corner = Intersect(points[k], points[k + 1], points[*j], points[*j + 1]);
    if (!corner || Distance(*corner, points[k + 1]) > kMaxCornerReach ||
        Distance(*corner, points[*j]) > kMaxCornerReach)
        return std::nullopt;
    return Link{*corner, *j};
}

// The outline as a linked list, with its removable points ranked by the area of their triangles.
class TriangleRanking
{
public:
    TriangleRanking(const Points& points, float minArea) : m_points(points), m_minArea(minArea)
    {
        m_vertices.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            m_vertices.push_back({i - 1, i + 1, m_ranking.end()});
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            Rank(i, AreaAt(i));
    }

    // False when no triangle is too small any more.
    bool RemoveSmallest()
    {
        if (m_ranking.empty())
            return false;
        const Entry removed = *m_ranking.begin();
        m_ranking.erase(m_ranking.begin());

        const Vertex& vertex = m_vertices[removed.index];
        m_vertices[vertex.previous].next = vertex.next;
        m_vertices[vertex.next].previous = vertex.previous;
        for (const std::size_t neighbour : {vertex.previous, vertex.next}) {
            if (neighbour != 0 && neighbour != m_points.size() - 1)
                Rerank(neighbour, removed.area);
        }
        return true;
    }

    Points Survivors() const
    {
        Points survivors;
        for (std::size_t i = 0; i < m_points.size(); i = m_vertices[i].next)
            survivors.push_back(m_points[i]);
        return survivors;
    }

private:
    struct Entry
    {
        float area;
        std::size_t index;
    };

    // A new entry goes behind those of equal area.
    using Ranking =
        boost::multi_index_container<Entry,
                                     boost::multi_index::indexed_by<boost::multi_index::ordered_non_unique<
                                         boost::multi_index::member<Entry, float, &Entry::area>>>>;

    struct Vertex
    {
        std::size_t previous;
        std::size_t next;
        Ranking::iterator entry; // the end while its triangle is large enough
    };

    float AreaAt(std::size_t index) const
    {
        const Point previous = m_points[m_vertices[index].previous];
        const types::Offset side = m_points[index] - previous;
        const types::Offset base = m_points[m_vertices[index].next] - previous;
        return std::abs(side.x * base.y - side.y * base.x) / 2.0f;
    }

    void Rank(std::size_t index, float area)
    {
        m_vertices[index].entry = area < m_minArea ? m_ranking.insert({area, index}).first : m_ranking.end();
    }

    // An area smaller than the one just removed does not count: the point keeps its old one.
    void Rerank(std::size_t index, float removedArea)
    {
        float oldArea = m_minArea;
        if (const Ranking::iterator entry = m_vertices[index].entry; entry != m_ranking.end()) {
            oldArea = entry->area;
            m_ranking.erase(entry);
        }
        const float area = AreaAt(index);
        Rank(index, area < removedArea ? oldArea : area);
    }

    const Points& m_points;
    float m_minArea;
    Ranking m_ranking;
    std::vector<Vertex> m_vertices;
};

} // namespace

bool RemovePointsNearChords(Points& points, float tolerance, std::uint64_t& budget)
{
    if (points.size() < 3)
        return true;

    // The ranges wait on the heap, the leftmost on top: they can nest as deep as the outline is long.
    const std::size_t split = FindFarthest(points, {0, points.size() - 1}).index;
    std::vector<Range> pending{{split, points.size() - 1}, {0, split}};
    Points kept;
    kept.reserve(points.size());
    kept.push_back(points.front());
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        if (range.InteriorCount() > budget)
            return false;
        budget -= range.InteriorCount();

        if (range.InteriorCount() != 0) {
            if (const Farthest farthest = FindFarthest(points, range); farthest.distance >= tolerance) {
                pending.push_back({farthest.index, range.last});
                pending.push_back({range.first, farthest.index});
                continue;
            }
        }
        kept.push_back(points[range.last]);
    }
    points = std::move(kept);
    return true;
}

void RotateToFarPoint(Points& points)
{
    if (points.size() < 5)
        return;

    std::size_t start = 0;
    float best = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (const float remoteness = RemotenessOf(points[i], points[i + 1]); remoteness > best) {
            best = remoteness;
            start = i;
        }
    }
    std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(start), points.end());
    points.push_back(points.front());
}

void RebuildCorners(Points& points)
{
    if (points.size() < 4)
        return;

    Points rebuilt;
    rebuilt.reserve(points.size());
    rebuilt.push_back(points.front());
    for (std::size_t k = 0; k + 1 < points.size();) {
        const std::optional<Link> link = FindLink(points, k);
        rebuilt.push_back(link ? link->corner : points[k + 1]);
        k = link ? link->partner : k + 1;
    }
    points = std::move(rebuilt);
}

void RemoveSmallTriangles(Points& points, float minArea)
{
    if (points.size() < 4)
        return;

    TriangleRanking ranking(points, minArea);
    while (ranking.RemoveSmallest()) {
    }
    points = ranking.Survivors();
}

} // namespace logo
