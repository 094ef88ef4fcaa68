#include "ap/logo/outline_finder.h"

#include <cstdlib>

namespace logo {
namespace {

using ap::logo::Rgb;
using types::Box;
using types::Point;
using types::Points;

// Colours within both limits are alike.
constexpr int kMaxBrightnessDifference = 70;
constexpr int kMaxChannelDifference = 30;

constexpr float kDirectionTolerance = 0.001f;
constexpr std::uint32_t kMaxJog = 3;

const ap::logo::FastPixelMatrix& Required(const ap::logo::FastPixelMatrix* matrix)
{
    if (!matrix)
        throw ap::logo::Error("OutlineFinder:: Invalid image pointer");
    return *matrix;
}

bool ColorsDiffer(const Rgb& p, const Rgb& q)
{
    const int red = p[0] - q[0];
    const int green = p[1] - q[1];
    const int blue = p[2] - q[2];
    return std::abs(red + green + blue) > kMaxBrightnessDifference ||
           std::max({std::abs(red), std::abs(green), std::abs(blue)}) > kMaxChannelDifference;
}

bool SameDirection(types::Offset a, types::Offset b)
{
    const float aLength = a.Length();
    const float bLength = b.Length();
    return std::abs(a.x / aLength - b.x / bLength) < kDirectionTolerance &&
           std::abs(a.y / aLength - b.y / bLength) < kDirectionTolerance;
}

// How many points at the end of the path the next one makes needless: one that lies on a straight run, or the
// two of a small jog between parallel runs.
std::size_t NeedlessTail(const Points& path, Point next)
{
    if (path.size() < 2)
        return 0;
    const Point last = path.end()[-1];
    const Point before = path.end()[-2];
    if (SameDirection(next - last, last - before))
        return 1;
    const bool isJog = path.size() >= 3 && types::Difference(last.x, before.x) <= kMaxJog &&
                       types::Difference(last.y, before.y) <= kMaxJog &&
                       SameDirection(next - last, before - path.end()[-3]);
    return isJog ? 2 : 0;
}

void Append(Points& path, Point next)
{
    while (const std::size_t needless = NeedlessTail(path, next))
        path.resize(path.size() - needless);
    path.push_back(next);
}

} // namespace

OutlineFinder::OutlineFinder(const ap::logo::FastPixelMatrix* matrix, bool dropLargeOutlines)
    : m_matrix(Required(matrix)),
      m_width(m_matrix.Image().width()),
      m_height(m_matrix.Image().height()),
      m_dropLargeOutlines(dropLargeOutlines),
      m_visited(std::size_t{m_width} * m_height)
{}

void OutlineFinder::run(HandlerI* handler)
{
    if (!handler)
        return;
    for (std::uint32_t y = 1; y + 1 < m_height; ++y) {
        for (std::uint32_t x = 1; x + 1 < m_width; ++x) {
            if (Visited({x, y}))
                continue;
            m_object = ShadeOf(m_matrix.at(x, y));
            if (const std::optional<Shade> background = FindBackground({x, y}, m_object)) {
                m_background = *background;
                if (!Trace({x, y}, *handler))
                    return;
            }
        }
    }
}

OutlineFinder::Shade OutlineFinder::ShadeOf(int pixel) const
{
    Shade shade{pixel, {}};
    m_matrix.Image().color(pixel, shade.rgb);
    return shade;
}

bool OutlineFinder::Differs(const Shade& shade, Point point) const
{
    const int pixel = m_matrix.at(point.x, point.y);
    return pixel != shade.pixel && ColorsDiffer(shade.rgb, ShadeOf(pixel).rgb);
}

// An outline starts at a corner of its region: a diagonal neighbour and the two pixels beside it are alike.
std::optional<OutlineFinder::Shade> OutlineFinder::FindBackground(Point point, const Shade& object) const
{
    for (const std::uint32_t y : {point.y - 1, point.y + 1}) {
        for (const std::uint32_t x : {point.x - 1, point.x + 1}) {
            if (!Differs(object, {x, y}))
                continue;
            const Shade corner = ShadeOf(m_matrix.at(x, y));
            if (!Differs(corner, {x, point.y}) && !Differs(corner, {point.x, y}))
                return corner;
        }
    }
    return std::nullopt;
}

bool OutlineFinder::Trace(Point start, HandlerI& handler)
{
    Box box = Box::Around(start);
    Follow(start, box, m_firstPath);
    Follow(start, box, m_secondPath);

    // Both paths open with the start, which stands once, between them.
    if (IsDropped(box) || m_firstPath.size() + m_secondPath.size() == 2)
        return true;
    const auto outline = std::make_shared<Points>();
    outline->reserve(m_firstPath.size() + m_secondPath.size() - 1);
    outline->insert(outline->end(), m_firstPath.rbegin(), m_firstPath.rend() - 1);
    outline->insert(outline->end(), m_secondPath.begin(), m_secondPath.end());
    return handler.onOutline(outline, box);
}

void OutlineFinder::Follow(Point start, Box& box, Points& path)
{
    path.clear();
    for (std::optional<Point> point = start; point; point = NextEdge(*point)) {
        Visited(*point) = true;
        box.Widen(Box::Around(*point));
        // A dropped outline is followed to its end only for the marks that it leaves.
        if (!IsDropped(box))
            Append(path, *point);
    }
}

std::optional<Point> OutlineFinder::NextEdge(Point point)
{
    // A step off the left or the top wraps round, and fails like one off the other sides.
    const auto [x, y] = point;
    for (const Point next : {Point{x + 1, y}, Point{x - 1, y}, Point{x, y + 1}, Point{x, y - 1}}) {
        if (TestEdge(next))
            return next;
    }
    return std::nullopt;
}

// Whether the trace may step there. Marks the neighbours that are not background, so that they start nothing.
bool OutlineFinder::TestEdge(Point point)
{
    if (point.x >= m_width || point.y >= m_height || Visited(point) || !Differs(m_object, point))
        return false;
    if (point.x == 0 || point.x == m_width - 1 || point.y == 0 || point.y == m_height - 1)
        return true;

    bool touchesRegion = false;
    for (std::uint32_t y = point.y - 1; y <= point.y + 1; ++y) {
        for (std::uint32_t x = point.x - 1; x <= point.x + 1; ++x) {
            if (Point{x, y} != point && Differs(m_background, {x, y})) {
                Visited({x, y}) = true;
                touchesRegion = true;
            }
        }
    }
    return touchesRegion;
}

bool OutlineFinder::IsDropped(const Box& box) const noexcept
{
    return m_dropLargeOutlines && (2 * box.Width() >= m_width || 2 * box.Height() >= m_height);
}

} // namespace logo
