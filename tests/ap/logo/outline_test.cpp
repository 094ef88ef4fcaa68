/*
 * Follows outlines from pixels to groups. Scan runs OutlineFinder over a drawn picture, and the
 * finder hands each outline with its box to a handler: a Recorder that keeps them, or a
 * DefaultOutlineOptimizer that simplifies the points and passes them on to a Recorder or an
 * OutlineGrouper. A handler that returns false ends the scan, through the optimizer as well. The
 * passes of the optimizer are also tested alone on written-out points, and the grouper on bare
 * boxes.
 */
#include "ap/logo/gd_image.h"
#include "ap/logo/outline_grouper.h"
#include "ap/logo/outline_optimizer.h"
#include "ap/logo/outline_passes.h"
#include "support/picture.h"
#include "support/thrown.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <random>

namespace logo::types {

// gtest finds PrintTo by the namespace of its argument, so it has to stand here for failures to
// show coordinates.
void PrintTo(const Point& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const Box& box, std::ostream* out)
{
    *out << '(' << box.x0 << ", " << box.y0 << ", " << box.x1 << ", " << box.y1 << ')';
}

} // namespace logo::types

namespace logo {
namespace {

using ap::DefaultOutlineOptimizer;
using test::Picture;
using types::Box;
using types::Points;
using Boxes = std::vector<Box>;

struct Recorder : OutlineFinder::HandlerI
{
    // Copies the points, so the record does not depend on the shared outline later. The outline
    // must not be null here.
    bool onOutline(const types::Outline& outline, const Box& box) override
    {
        outlines.push_back(*outline);
        boxes.push_back(box);
        return goOn;
    }

    bool goOn = true;
    std::vector<Points> outlines;
    Boxes boxes;
};

void Scan(Picture& picture, OutlineFinder::HandlerI* handler, bool dropLargeOutlines = true)
{
    gd::ImgProvider image(picture.Image());
    const ap::logo::FastPixelMatrix matrix(&image);
    OutlineFinder(&matrix, dropLargeOutlines).run(handler);
}

Recorder Traced(Picture& picture, bool dropLargeOutlines = true)
{
    Recorder recorder;
    Scan(picture, &recorder, dropLargeOutlines);
    return recorder;
}

TEST(OutlineFinder, TracesARectangleAndTheOptimiserClosesIt)
{
    Picture picture(100, 100);
    picture.Fill(30, 30, 20, 10);

    // The fill covers columns 30 to 49 and rows 30 to 39, and the trace runs on the pixels around
    // it. It ends beside its start without repeating it. The optimiser removes that tail and
    // closes the outline by repeating its first point.
    const Recorder traced = Traced(picture);
    EXPECT_EQ(traced.outlines,
              (std::vector<Points>{{{29, 29}, {50, 29}, {50, 40}, {29, 40}, {29, 30}, {30, 30}}}));
    EXPECT_EQ(traced.boxes, (Boxes{{29, 29, 50, 40}}));

    Recorder optimised;
    DefaultOutlineOptimizer optimizer(optimised);
    Scan(picture, &optimizer);
    EXPECT_EQ(optimised.outlines, (std::vector<Points>{{{50, 29}, {50, 40}, {29, 40}, {29, 29}, {50, 29}}}));
    EXPECT_EQ(optimised.boxes, traced.boxes);
}

TEST(OutlineFinder, StraightensSmallJogs)
{
    const auto topSide = [](int step) {
        Picture picture(100, 100);
        Points points =
            Traced(picture.Fill(30, 30, 10, 20).Fill(40, 30 + step, 10, 20 - step)).outlines.at(0);
        // The last four points are the two bottom corners and the two that lead back to the start;
        // without them the top side is left.
        points.resize(points.size() - 4);
        return points;
    };
    EXPECT_EQ(topSide(3), (Points{{29, 29}, {39, 29}, {50, 32}}));
    EXPECT_EQ(topSide(4), (Points{{29, 29}, {40, 29}, {40, 33}, {50, 33}}));
}

TEST(OutlineFinder, TellsColoursApartByChannelOrBrightness)
{
    // On black the colour is itself the difference. One channel must exceed 30, so 0x1E is too
    // little and 0x1F enough. Smaller differences add up: 23 + 23 + 24 = 70 is not seen, 23 + 24 +
    // 24 = 71 is.
    const std::pair<int, std::size_t> cases[] = {{0x000000, 0}, {0x1E0000, 0}, {0x1F0000, 1}, {0x001F00, 1},
                                                 {0x00001F, 1}, {0x171718, 0}, {0x171818, 1}};
    for (const auto& [color, outlineCount] : cases)
        EXPECT_EQ(Traced(Picture(20, 20, Picture::kBlack).Fill(5, 5, 3, 3, color)).boxes.size(), outlineCount)
            << color;
}

TEST(OutlineFinder, DropsOutlinesThatSpanHalfTheImage)
{
    // The trace lies one pixel outside the fill, so a width of 48 spans 58 - 9 = 49, less than
    // half of 100. A width of 49 spans exactly half and is dropped. Heights of 18 and 19 do the
    // same against 20.
    EXPECT_EQ(Traced(Picture(100, 40).Fill(10, 10, 48, 18)).boxes, (Boxes{{9, 9, 58, 28}}));
    EXPECT_EQ(Traced(Picture(100, 40).Fill(10, 10, 49, 18)).boxes, Boxes{});
    EXPECT_EQ(Traced(Picture(100, 40).Fill(10, 10, 48, 19)).boxes, Boxes{});
    EXPECT_EQ(Traced(Picture(100, 40).Fill(10, 10, 49, 19), false).boxes, (Boxes{{9, 9, 59, 29}}));
}

TEST(OutlineFinder, RunsAlongTheImageBorderWithoutLeavingIt)
{
    EXPECT_EQ(Traced(Picture(3, 3).Fill(1, 1, 1, 1), false).boxes, (Boxes{{0, 0, 2, 2}}));
    EXPECT_EQ(Traced(Picture(9, 1).Fill(4, 0, 1, 1), false).boxes, Boxes{});
    EXPECT_EQ(Traced(Picture(2, 9).Fill(1, 4, 1, 1), false).boxes, Boxes{});
}

TEST(OutlineFinder, StopsWhenTheHandlerSaysSo)
{
    Picture picture(50, 50);
    picture.Fill(30, 10, 5, 5).Fill(10, 20, 5, 5);
    Recorder recorder;
    recorder.goOn = false;
    DefaultOutlineOptimizer optimizer(recorder);

    Scan(picture, nullptr);
    Scan(picture, &optimizer);

    // The scan goes down the rows, so the square at row 10 comes first although it lies farther
    // right. The null handler before it must do no harm.
    EXPECT_EQ(recorder.boxes, (Boxes{{29, 9, 35, 15}}));
}

TEST(OutlineFinder, NeedsAnImage)
{
    EXPECT_EQ(test::Thrown<ap::logo::Error>([] { const ap::logo::FastPixelMatrix matrix(nullptr); }),
              "FastPixelMatrix: input pointer is null");
    EXPECT_EQ(test::Thrown<ap::logo::Error>([] { const OutlineFinder finder(nullptr, true); }),
              "OutlineFinder:: Invalid image pointer");
}

struct PassCase
{
    const char* name;
    Points before;
    Points after; // empty for no change
};

void ExpectPass(void (*pass)(Points&), const std::vector<PassCase>& cases)
{
    for (const PassCase& expected : cases) {
        Points points = expected.before;
        pass(points);
        EXPECT_EQ(points, expected.after.empty() ? expected.before : expected.after) << expected.name;
    }
}

void RemoveWithinOnePixel(Points& points)
{
    std::uint64_t budget = 1'000'000'000;
    EXPECT_TRUE(RemovePointsNearChords(points, 1.0f, budget));
}

TEST(OutlinePasses, RemovePointsNearChords)
{
    // Among points equally far from a chord the earliest stays, even at distance zero: (1, 1)
    // survives on the diagonal and (1, 0) in the closed outline. The point (5, 1) lies exactly 1
    // from the chord below it and stays too.
    ExpectPass(RemoveWithinOnePixel,
               {
                   {"straight", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{0, 0}, {1, 1}, {4, 4}}},
                   {"earliest of equals", {{0, 0}, {10, 1}, {11, 1}, {20, 0}}, {{0, 0}, {10, 1}, {20, 0}}},
                   {"at the tolerance", {{0, 0}, {5, 1}, {10, 0}, {10, 20}}, {}},
                   {"closed",
                    {{0, 0}, {1, 0}, {5, 0}, {9, 0}, {9, 9}, {0, 0}},
                    {{0, 0}, {1, 0}, {9, 0}, {9, 9}, {0, 0}}},
               });
}

TEST(OutlinePasses, RotateToFarPoint)
{
    // The outline is turned to begin with the first point of the chosen pair. What stood before
    // goes to the end, and the new start is repeated there, so five points become six. Four points
    // are left as they are.
    ExpectPass(RotateToFarPoint, {
                                     {"too short", {{0, 0}, {9, 0}, {9, 9}, {0, 9}}, {}},
                                     {"first of equal pairs",
                                      {{0, 0}, {0, 0}, {9, 0}, {0, 9}, {9, 0}},
                                      {{9, 0}, {0, 9}, {9, 0}, {0, 0}, {0, 0}, {9, 0}}},
                                     {"a pair beats one far point",
                                      {{20, 0}, {1, 0}, {8, 0}, {0, 8}, {1, 1}},
                                      {{8, 0}, {0, 8}, {1, 1}, {20, 0}, {1, 0}, {8, 0}}},
                                 });
}

TEST(OutlinePasses, RebuildCorners)
{
    constexpr std::uint32_t kFar = 4'000'000'000;
    // The lines of two sides are extended to where they cross, and that point replaces what lay
    // between. In the second case the line through (12, 1) and (14, 9) meets y = 0 at 11.75, which
    // is cut to 11. The last two cases would need x = -1 and an x of about 12'000'000'000, and
    // neither fits an unsigned 32-bit coordinate.
    ExpectPass(RebuildCorners,
               {
                   {"bevel", {{0, 0}, {10, 0}, {12, 1}, {13, 4}, {13, 20}}, {{0, 0}, {13, 0}, {13, 20}}},
                   {"cut towards zero", {{0, 0}, {10, 0}, {12, 1}, {14, 9}}, {{0, 0}, {11, 0}, {14, 9}}},
                   {"gap too wide", {{0, 0}, {10, 0}, {12, 2}, {14, 4}, {14, 20}}, {}},
                   {"side too short", {{6, 0}, {10, 0}, {12, 2}, {12, 20}}, {}},
                   {"corner out of reach", {{0, 0}, {10, 0}, {10, 2}, {0, 4}}, {}},
                   {"parallel", {{0, 0}, {10, 0}, {10, 2}, {20, 2}}, {}},
                   {"corner left of the image", {{10, 5}, {0, 5}, {0, 7}, {5, 17}}, {}},
                   {"corner beyond all coordinates", {{0, 0}, {10, 0}, {10, 3}, {kFar, 2}}, {}},
               });
}

// A point is judged by the area of the triangle with its two neighbours. In the second case (3, 0)
// spans 3 * 1 / 2 = 1.5, exactly the threshold, and stays.
TEST(OutlinePasses, RemoveSmallTriangles)
{
    // The order of removal decides the result. In the case of the shrinking neighbour all three
    // inner points start with area 1. Once (1, 1) is gone, (3, 1) falls to 0.5 but still waits
    // behind (4, 2), so (4, 2) goes next and (3, 1) last. Were (3, 1) taken before it, (4, 2)
    // would grow to 2 and stay.
    ExpectPass([](Points& points) { RemoveSmallTriangles(points, 1.5f); },
               {
                   {"too short", {{0, 0}, {1, 0}, {2, 0}}, {}},
                   {"at the threshold", {{0, 0}, {3, 0}, {3, 1}, {6, 1}}, {}},
                   {"earliest of equals, whose neighbour grows",
                    {{0, 0}, {2, 0}, {3, 1}, {3, 3}},
                    {{0, 0}, {3, 1}, {3, 3}}},
                   {"smallest first", {{0, 0}, {2, 0}, {3, 1}, {3, 2}}, {{0, 0}, {2, 0}, {3, 2}}},
                   {"a neighbour that shrinks keeps its rank",
                    {{1, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}},
                    {{1, 0}, {6, 2}}},
                   {"a neighbour goes behind its equals",
                    {{1, 0}, {2, 0}, {2, 2}, {3, 2}, {4, 0}},
                    {{1, 0}, {2, 2}, {4, 0}}},
               });
}

// Each split of a zigzag takes off one point only.
Points Zigzag(std::uint32_t count)
{
    Points points;
    for (std::uint32_t i = 0; i < count; ++i)
        points.push_back({8 * i, i % 2 == 0 ? 0u : 8u});
    return points;
}

TEST(OutlinePasses, DeeplyNestedChordsFitASmallStack)
{
    Points points = Zigzag(8000);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // With 8000 levels of nesting, 128 KiB leave about 16 bytes a level, too little for a call
    // each, so plain recursion would overflow. The test uses pthread because std::thread cannot
    // set a stack size.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 * 1024), 0);
    const auto simplify = [](void* outline) -> void* {
        RemoveWithinOnePixel(*static_cast<Points*>(outline));
        return nullptr;
    };

    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, simplify, &points), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);

    EXPECT_EQ(points, Zigzag(8000));
}

TEST(OutlineOptimizer, PassesOnOnlyWhatIsWorthGrouping)
{
    Recorder recorder;
    DefaultOutlineOptimizer optimizer(recorder);

    // Two points are too few and a box of 3 by 2 is too flat, while 3 by 3 passes. A dropped
    // outline still returns true, or it would end the scan.
    EXPECT_TRUE(optimizer.onOutline(std::make_shared<Points>(Zigzag(2)), {0, 0, 8, 8}));
    EXPECT_TRUE(optimizer.onOutline(std::make_shared<Points>(Zigzag(3)), {1, 1, 4, 3}));
    EXPECT_TRUE(optimizer.onOutline(std::make_shared<Points>(Zigzag(3)), {1, 1, 4, 4}));

    EXPECT_EQ(recorder.boxes, (Boxes{{1, 1, 4, 4}}));
}

TEST(OutlineOptimizer, EndsTheScanWhenTheImageHasHadItsShareOfWork)
{
    const auto acceptedOutlines = [](DefaultOutlineOptimizer::Budget budget) {
        Recorder recorder;
        DefaultOutlineOptimizer optimizer(recorder, budget);
        // Counts outlines until the first refusal, at most ten. The budget belongs to the
        // optimizer and is shared by all its outlines: 300 points last for three outlines of 100.
        for (int i = 0; i < 10 && optimizer.onOutline(std::make_shared<Points>(Zigzag(100)), {0, 0, 792, 8});
             ++i) {
        }
        return recorder.boxes.size();
    };
    EXPECT_EQ(acceptedOutlines({}), 10u);
    EXPECT_EQ(acceptedOutlines({.points = 300}), 3u);
    EXPECT_EQ(acceptedOutlines({.chordDistances = 15000}), 1u);
}

TEST(OutlineGrouper, AcceptsNearBoxesAndNeighbouringLetters)
{
    const struct
    {
        std::uint32_t dx, dy, height;
        bool accepted;
    } cases[] = {
        {0, 0, 5, true},  {4, 2, 5, true},   {3, 3, 5, true},    {4, 3, 5, false},   {0, 4, 5, true},
        {10, 4, 6, true}, {10, 4, 29, true}, {10, 4, 30, false}, {11, 0, 12, false}, {0, 5, 12, false},
    };
    // The candidate starts dx and dy away from the member's lower right corner. A gap of (4, 2),
    // about 4.5 long, is near enough, and (4, 3), with length 5, is not. Farther boxes must pass
    // as letters: a gap of 10 across does with heights of 6 and 29 but not 30, and a gap of 11
    // fails.
    const Box member{20, 20, 22, 22};
    for (const auto& [dx, dy, height, accepted] : cases) {
        const Box candidate{22 + dx, 22 + dy, 50, 22 + dy + height};
        EXPECT_EQ(DefaultGroupCheck(candidate, member), accepted) << dx << ' ' << dy << ' ' << height;
        // The check must not depend on which box came first.
        EXPECT_EQ(DefaultGroupCheck(member, candidate), accepted) << dx << ' ' << dy << ' ' << height;
    }
}

std::vector<Boxes> MembersOf(const OutlineGrouper& grouper)
{
    std::vector<Boxes> groups;
    for (const OutlineGrouper::Group& group : grouper.Groups()) {
        Boxes& boxes = groups.emplace_back();
        for (const OutlineGrouper::Member& member : group.members)
            boxes.push_back(member.box);
    }
    return groups;
}

TEST(OutlineGrouper, GroupsTwoLettersOfAnImage)
{
    OutlineGrouper grouper(50, 40);
    DefaultOutlineOptimizer optimizer(grouper);

    Scan(Picture(50, 40).Fill(10, 10, 5, 12).Fill(21, 10, 5, 12), &optimizer);

    ASSERT_EQ(MembersOf(grouper), (std::vector<Boxes>{{{9, 9, 15, 22}, {20, 9, 26, 22}}}));
    EXPECT_EQ(grouper.Groups().front().score, 1);
    EXPECT_EQ(grouper.Groups().front().box, (Box{9, 9, 26, 22}));
}

TEST(OutlineGrouper, MergesTheGroupsThatAnOutlineBridges)
{
    // The bridge lies 10 from left and 10 from right, which are 30 apart and begin as two groups.
    // It joins the older one, and then the members of the other are appended. The merged group
    // keeps its place ahead of apart.
    const Box left{0, 0, 10, 12}, apart{0, 50, 10, 53}, right{40, 0, 50, 13}, bridge{20, 2, 30, 4};
    OutlineGrouper grouper(60, 60);

    for (const Box& box : {left, apart, right, bridge})
        EXPECT_TRUE(grouper.onOutline(nullptr, box));

    ASSERT_EQ(MembersOf(grouper), (std::vector<Boxes>{{left, bridge, right}, {apart}}));
    EXPECT_EQ(grouper.Groups().front().box, (Box{0, 0, 50, 13}));
    EXPECT_EQ(grouper.Groups().front().score, 1 + 1 + 3);
    EXPECT_EQ(grouper.Groups().back().score, 0);
}

TEST(OutlineGrouper, ItsGridChangesNoGroup)
{
    // An image without a size gets a single cell, in which each outline meets all the others.
    OutlineGrouper indexed(1000, 1000);
    OutlineGrouper exhaustive(0, 0);
    std::minstd_rand random;
    const auto below = [&](std::uint32_t limit) { return static_cast<std::uint32_t>(random() % limit); };
    for (int i = 0; i < 1500; ++i) {
        const std::uint32_t x = below(1000), y = below(1000), size = i % 100 == 0 ? 150 : 12;
        const Box box{x, y, x + below(size), y + below(size)};
        indexed.onOutline(nullptr, box);
        exhaustive.onOutline(nullptr, box);
    }

    // Makes sure that the boxes did not all run together, which would leave little to compare.
    EXPECT_GT(indexed.Groups().size(), 100u);
    EXPECT_EQ(MembersOf(indexed), MembersOf(exhaustive));
}

} // namespace
} // namespace logo
