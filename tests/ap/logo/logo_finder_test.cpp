/*
 * Builds a tiny network, a class map and a sums table as text in memory, with outputs that can be
 * worked out by hand, and checks what NeuroDetector and LogoFinder make of them. NetworkText and
 * Database supply defaults; a test replaces a part to steer the result or erases a file to provoke
 * an error. Errors are told apart by their text.
 */
#include "ap/logo/check_helper.h"
#include "ap/logo/error.h"
#include "ap/logo/logo_finder.h"
#include "ap/logo/neuro_detector.h"
#include "ap/logo/readable_to_image.h"
#include "support/captured_log.h"
#include "support/memory_file_system.h"
#include "support/picture.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ap {
namespace {

// By default the first output follows the tile's value in row 1, column 2; the second is always 1, the third
// one half.
std::string NetworkText(const std::string& outputLayer = "3  3 -50 100 0  3 50 0 0  3 0 0 0")
{
    // Each run of weights is led by its length and starts with the bias. This unit has bias -50
    // and weight 100 for tile[1][2], so a 1 there swings it from about 0 to about 1.
    std::string text = "1  1 1761 -50";
    for (std::size_t i = 0; i < logo::kTileRows * logo::kTileColumns; ++i)
        text += i == logo::kTileColumns + 2 ? " 100" : " 0";
    return text + "  " + outputLayer;
}

std::shared_ptr<test::MemoryFileSystem> Database(const std::string& l2o = "3 1001",
                                                 const std::string& network = NetworkText())
{
    auto files = std::make_shared<test::MemoryFileSystem>();
    files->files = {{"neurobase.neur", network}, {"l2o", l2o}, {"sums_db", "7 1 2 3 4"}};
    return files;
}

TEST(NeuroDetector, MapsTheClassOfATileToItsOrganisation)
{
    // Class 3 occurs twice in the map, and the later pair wins.
    const auto detector = logo::MakeNeuroDetector(*Database("3 1001 0 7 2 0 3 -1002"));
    logo::Tile tile{};

    const auto unmapped = detector->detect(tile);
    tile[1][2] = 1;
    // Sure outputs set the bits of the class: the second alone gives 2, the first two together 1 +
    // 2 = 3.
    const auto mapped = detector->detect(tile);

    EXPECT_EQ(unmapped->logoClass, 2);
    EXPECT_EQ(unmapped->orgId, 0);
    EXPECT_EQ(mapped->logoClass, 3);
    EXPECT_EQ(mapped->orgId, -1002);
    // Only the output of one half is undecided, 0.35 above the lower margin of 0.15. The margins
    // lie 0.7 apart, and there are three outputs.
    EXPECT_FLOAT_EQ(mapped->confidence, 1 - 0.35f / (0.7f * 3));
}

TEST(NeuroDetector, TakesOutputsWithinAMarginOfOneAsSureAndOfZeroAsAbsent)
{
    // A blank tile gives the sigmoids of the biases, ln(o / (1 - o)): 0.86, 0.84, 0.5 and 0.14.
    const auto detector = logo::MakeNeuroDetector(
        *Database("1 5", NetworkText("4  3 1.81529 0 0  3 1.658228 0 0  3 0 0 0  3 -1.81529 0 0")));

    const auto result = detector->detect({});

    EXPECT_EQ(result->logoClass, 1);
    EXPECT_EQ(result->orgId, 5);
    // 0.84 and 0.5 are undecided, by 0.69 and 0.35.
    EXPECT_NEAR(result->confidence, 1 - 1.04 / (2 * 0.7 * 4), 1e-6);
}

TEST(NeuroDetector, ReadsItsMapUpToTheFirstWordThatIsNoNumber)
{
    // A pair with a zero on either side is not counted, and a repeated class counts once. A last
    // number without a partner is dropped; one that is too large ends the reading as a letter
    // does.
    const std::pair<std::string, int> cases[] = {
        {"\n", 0},           {"3 1001\n0 7\n5 0\n3 1002\n", 1}, {"1 2 -3 +4 5", 2}, {"1 2 x 3 4 5", 1},
        {"1 2 3 4x 5 6", 1}, {"1 2 3 99999999999 5 6", 1},
    };
    test::CapturedLog log;
    for (const auto& [l2o, count] : cases) {
        logo::MakeNeuroDetector(*Database(l2o));
        EXPECT_EQ(log.Take(), std::vector{"l2o: loaded " + std::to_string(count) + " logos"}) << l2o;
    }
}

TEST(NeuroDetector, RefusesFailedStreams)
{
    std::istringstream sound;
    // A stream without a buffer is bad from the start. The empty one is good, so the constructor
    // gets as far as the map.
    std::istream failed(nullptr);
    EXPECT_EQ(test::Thrown<logo::Error>([&] { const logo::NeuroDetector detector(failed, failed); }),
              "failed to load neural network");
    EXPECT_EQ(test::Thrown<logo::Error>([&] { const logo::NeuroDetector detector(sound, failed); }),
              "failed to load l2o map");
}

TEST(LogoFinder, NeedsEachOfItsFiles)
{
    const std::pair<std::string, std::string> cases[] = {{"neurobase.neur", "null readable for tell"},
                                                         {"l2o", "null readable for tell"},
                                                         {"sums_db", "SumsDB: nulled readable interface"}};
    for (const auto& [name, error] : cases) {
        const auto files = Database();
        files->files.erase(name);
        EXPECT_EQ(test::Thrown<Error>([&] { const LogoFinder finder(files); }), error) << name;
    }
    EXPECT_EQ(test::Thrown<Error>([] { const OutlineAvgChecker checker(nullptr, nullptr, nullptr); }),
              "OutlineAvgChecker(): NULL img");
}

TEST(LogoFinder, ReportsOnlyTheSizeOfAnImage)
{
    const LogoFinder finder(Database());
    const auto search = [&](const std::string& file) {
        // The old values show what find touches: a readable image replaces the size, an unreadable
        // one leaves it, and the logo stays in the list both times.
        LogoFinderResult result{7, 8, {{1001, 0.95}}};
        finder.find(std::make_shared<ReadableToImage>(std::make_shared<test::MemoryFile>(file)), result);
        return std::tuple<int, int, int>(result.width, result.height, result.logos.size());
    };
    test::Picture picture(50, 40);
    picture.Fill(10, 10, 5, 12).Fill(21, 10, 5, 12);

    for (const std::string& file : {picture.Png(), picture.Gif(), picture.Jpeg()})
        EXPECT_EQ(search(file), std::tuple(50, 40, 1));
    EXPECT_EQ(search("This is not an image."), std::tuple(7, 8, 1));
}

} // namespace
} // namespace ap
