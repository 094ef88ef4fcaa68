// A list of shapes to draw, since mutated image files seldom show any. No pixel is traced twice, and the
// groups are those that a comparison of all pairs gives.

#include "ap/logo/gd_image.h"
#include "ap/logo/outline_grouper.h"
#include "ap/logo/outline_optimizer.h"
#include "fuzzer.h"
#include "options.h"
#include "support/picture.h"

#include <map>

namespace fuzz {
namespace {

using logo::OutlineFinder;
using logo::OutlineGrouper;
using namespace logo::types;

struct Shape
{
    std::uint8_t kind, grey, x, y, width, height;
};

constexpr std::size_t kMaxShapes = 100;

void Draw(test::Picture& picture, const Shape& shape)
{
    gdImage* image = &picture.Image();
    const int color = shape.grey * 0x010101;
    const int x = shape.x % image->sx;
    const int y = shape.y % image->sy;
    switch (shape.kind % 4) {
    case 0:
        picture.Fill(x, y, shape.width / 4, shape.height / 4, color);
        break;
    case 1:
        gdImageFilledEllipse(image, x, y, shape.width / 4, shape.height / 4, color);
        break;
    case 2:
        gdImageLine(image, x, y, shape.width % image->sx, shape.height % image->sy, color);
        break;
    default:
        // Four by four pixels, one for each bit.
        for (int bit = 0; bit < 16; ++bit) {
            if ((shape.width << 8 | shape.height) >> bit & 1)
                gdImageSetPixel(image, x + bit % 4, y + bit / 4, color);
        }
    }
}

// Stands between the finder and the optimiser.
class TraceChecker final : public OutlineFinder::HandlerI
{
public:
    TraceChecker(const gdImage& image, HandlerI& next)
        : m_width(image.sx), m_height(image.sy), m_traced(m_width * m_height), m_next(next)
    {}

    bool onOutline(const Outline& outline, const Box& box) override
    {
        Expect(!outline->empty() && box.x1 < m_width && box.y1 < m_height, "an outline lies in the image");
        Box around = box;
        for (const Point point : *outline) {
            around.Widen(Box::Around(point));
            Expect(m_traced.at(point.y * m_width + point.x)++ == 0, "no pixel is traced twice");
        }
        Expect(around == box, "a box holds its outline");

        const std::size_t traced = outline->size();
        Expect(m_next.onOutline(outline, box), "a small image keeps within the budget");
        Expect(!outline->empty() && outline->size() <= traced + 1, "simplifying at most closes an outline");
        return true;
    }

private:
    std::uint32_t m_width;
    std::uint32_t m_height;
    std::vector<std::uint8_t> m_traced;
    HandlerI& m_next;
};

// Groups each outline a second time, by comparing it with all earlier ones.
class GroupChecker final : public OutlineFinder::HandlerI
{
public:
    explicit GroupChecker(const gdImage& image) : m_grouper(image.sx, image.sy) {}

    bool onOutline(const Outline& outline, const Box& box) override
    {
        Members joined{{outline.get(), box}};
        std::erase_if(m_groups, [&](Members& group) {
            const bool accepts = std::ranges::any_of(
                group, [&](const auto& member) { return logo::DefaultGroupCheck(box, member.second); });
            if (accepts)
                joined.merge(group);
            return accepts;
        });
        m_groups.push_back(std::move(joined));
        return m_grouper.onOutline(outline, box);
    }

    void Compare() const
    {
        Expect(m_grouper.Groups().size() == m_groups.size(), "the grid changes no count of groups");
        for (const OutlineGrouper::Group& group : m_grouper.Groups()) {
            Members members;
            Box around = group.members.front().box;
            for (const OutlineGrouper::Member& member : group.members) {
                members.emplace(member.outline.get(), member.box);
                around.Widen(member.box);
            }
            Expect(std::ranges::count(m_groups, members) == 1, "the grid changes no group");
            Expect(around == group.box, "a box fits its group");
        }
    }

private:
    using Members = std::map<const Points*, Box>;

    OutlineGrouper m_grouper;
    std::list<Members> m_groups;
};

} // namespace

void TestInput(std::string_view input)
{
    // Wider than two cells of the grouper's grid, and higher than one.
    constexpr int kMaxWidth = 160, kMaxHeight = 96;
    const auto options = TakeOptions<OutlineOptions>(input);
    test::Picture picture(1 + options.width % kMaxWidth, 1 + options.height % kMaxHeight);
    for (std::size_t count = 0; count < kMaxShapes && !input.empty(); ++count)
        Draw(picture, TakeOptions<Shape>(input));

    gd::ImgProvider rows(picture.Image());
    const ap::logo::FastPixelMatrix matrix(&rows);
    GroupChecker groups(picture.Image());
    ap::DefaultOutlineOptimizer optimizer(groups);
    TraceChecker traces(picture.Image(), optimizer);
    OutlineFinder(&matrix, options.dropLargeOutlines % 2 != 0).run(&traces);
    groups.Compare();
}

} // namespace fuzz
