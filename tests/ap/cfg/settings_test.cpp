#include "ap/cfg/cfg_file_system.h"
#include "ap/error.h"
#include "support/memory_file_system.h"
#include "support/scoped_settings.h"
#include "support/thrown.h"

#include <boost/variant/get.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ap {
namespace {

using namespace std::string_literals;
using test::Thrown;

std::shared_ptr<CfgFileSystemI> Configure(const std::string& text)
{
    const auto files = std::make_shared<test::MemoryFileSystem>();
    files->files["cfg.txt"] = text;
    return createCfgFileSystem(files);
}

TEST(Configuration, TakesStatementsUpToTheFirstThatDoesNotMatch)
{
    const std::string key = "Settings::E2::Web::Simple::FINAL_THRESHOLD";
    constexpr double kDefault = 100;
    const std::pair<std::string, double> cases[] = {
        {"", kDefault},
        {key + "=80;", 80},
        {"\r\n\t " + key + " \v=\f +.5e+1\n;", 5},
        {key + "=-7.;", -7},
        {key + "=0.57;", 0.57},
        {key + "=1e999;", std::numeric_limits<double>::max()},
        {key + "=80;" + key + "=1e;", 80},
        {key + "=80;" + key + "=-2E+;", 80},
        {key + "=1e5e;", 1e5},
        {key + "=80;" + key + "=90;", 90},
        {key + "=\"text\";" + key + "=90;", 90},
        {key + "=80 " + key + "=90;", 80},
        {"other.key_1=\"a;\n\";" + std::string(10000, ' ') + key + "=80;", 80},
        {"other=\"a\\\\\";" + key + "=80;", kDefault},
        {key + "=inf;", kDefault},
        {key + "=.;", kDefault},
        {"# note\n" + key + "=80;", kDefault},
        {"\xEF\xBB\xBF" + key + "=80;", kDefault},
        {"other=\"\0\";"s + key + "=80;", kDefault},
    };
    for (const auto& [text, threshold] : cases)
        EXPECT_EQ(Configure(text)->settings().webSimple.finalThreshold, threshold) << text;
}

TEST(Configuration, IntegersTruncateAndSaturate)
{
    const Settings settings = Configure("Settings::Relaible::HiWordsCount=2500.9;"
                                        "Settings::Test::i=-2.7;"
                                        "Settings::Relaible::TotalToLexDiv=2147483648;"
                                        "Settings::Relaible::FinalWeightDiv=-1e30;"
                                        "Settings::db_stamp=9223372036854775808;")
                                  ->settings();
    EXPECT_EQ(settings.mailMiddle.hiWordsCount, 2500);
    EXPECT_EQ(settings.test.i, -2);
    EXPECT_EQ(settings.mailMiddle.totalToLexDiv, INT32_MAX);
    EXPECT_EQ(settings.mailMiddle.finalWeightDiv, INT32_MIN);
    EXPECT_EQ(settings.dbStamp, INT64_MAX);
}

TEST(Configuration, AStringForASettingFailsAndChangesNothing)
{
    EXPECT_THROW(Configure("Settings::Test::i=1; Settings::db_stamp=\"42\";"), boost::bad_get);
    EXPECT_EQ(CurrentSettings().test.i, 0);
}

TEST(Configuration, AnswersForAnyKeyOfTheFile)
{
    const auto cfg = Configure(R"(n=2.5; s="a\"b\\n"; open="rest)");
    EXPECT_EQ(cfg->getDouble("n"), 2.5);
    EXPECT_EQ(cfg->getString("s"), R"(a"b\\n)");
    EXPECT_EQ(cfg->getString("open"), "rest");
    EXPECT_EQ(Thrown<Error>([&] { cfg->getDouble("N"); }), "Can't find configuration value for N");
    EXPECT_EQ(Thrown<Error>([&] { cfg->getDouble("s"); }),
              "Can't get double configuration value for s: trying to get wrong type");
    EXPECT_EQ(Thrown<Error>([&] { cfg->getString("n"); }),
              "Can't get string configuration value for n: trying to get wrong type");
}

TEST(CurrentSettings, AReaderNeverSeesHalfAnUpdate)
{
    const auto allEqualTo = [](double value) {
        return MakeSettings([=](std::string_view) { return value; });
    };
    const Settings versions[] = {allEqualTo(1), allEqualTo(-3)};
    const test::ScopedSettings restore([&](Settings& settings) { settings = versions[0]; });

    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            PublishSettings(versions[i % 2]);
        done = true;
    });
    int torn = 0;
    while (!done) {
        const Settings whole = CurrentSettings();
        torn += whole.urlLoader.forceExactMatchingThreshold != whole.mailSimple.logoWeight;
        const Settings::WebWeightedScoring group = CurrentSettings(&Settings::webMiddle);
        torn += group.phishUrlWeight != group.silentThreshold;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(CurrentSettings(&Settings::dbStamp), -3);
}

} // namespace
} // namespace ap
