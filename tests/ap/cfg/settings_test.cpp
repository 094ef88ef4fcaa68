/*
 * Checks the way from the text of a configuration file to the typed Settings of the engine, and
 * the sharing of the current Settings between threads. Configure parses a text, and the tests read
 * the outcome through settings() or, for any key, through getDouble and getString. The table kKeys
 * is the centre: it ties each key to its type, its default and a function that reads the member,
 * so that two tests can walk through all the settings. The last test needs no file and publishes
 * whole versions from a second thread.
 */
#include "ap/cfg/cfg_file_system.h"
#include "ap/error.h"
#include "support/memory_file_system.h"
#include "support/scoped_settings.h"
#include "support/thrown.h"

#include <boost/variant/get.hpp>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <charconv>
#include <thread>
#include <variant>

namespace ap {
namespace {

using namespace std::string_literals;
using test::Thrown;

std::shared_ptr<CfgFileSystemI> Configure(const std::string& text)
{
    // The text becomes cfg.txt in a file system held in memory. A setting given as a string makes
    // Configure itself throw, before settings() is called.
    const auto files = std::make_shared<test::MemoryFileSystem>();
    files->files["cfg.txt"] = text;
    return createCfgFileSystem(files);
}

// A setting as the engine holds it: the alternative tells its type.
using Setting = std::variant<std::int32_t, float, double, std::int64_t>;

// In the order of Setting's alternatives, so that each enumerator equals the index() of the one it
// stands for: kF64 is 2, the place of double.
enum Type : std::size_t
{
    kI32,
    kF32,
    kF64,
    kI64,
};

// What a setting of the type holds for a value of the file.
Setting Converted(Type type, double value)
{
    // The casts cut toward zero, 1.7 to 1 and -2.7 to -2, and round a kF32 value to single
    // precision. The value must lie within the range of the type, since a cast beyond it is
    // undefined; the rows and DistinctValue keep to that.
    switch (type) {
    case kI32:
        return static_cast<std::int32_t>(value);
    case kF32:
        return static_cast<float>(value);
    case kF64:
        return value;
    case kI64:
        return static_cast<std::int64_t>(value);
    }
    throw std::logic_error("no such type");
}

using S = Settings;

// Reads a member of a group. Both member pointers are template arguments, so each instance is a
// plain function whose address fits Key::read. The variant takes the alternative of the member's
// declared type, so a float member in a kF64 row fails the comparison even when the numbers agree.
template <auto Group, auto Member>
Setting In(const Settings& settings)
{
    return settings.*Group.*Member;
}

// The same for a setting that lies directly in Settings, such as dbStamp.
template <auto Member>
Setting Of(const Settings& settings)
{
    return settings.*Member;
}

// Ties a key of the file to what must come of it. The tests loop over these rows, so a new setting
// needs a row here and a new count in EveryKeySetsItsOwnSettingWithItsType.
struct Key
{
    std::string_view key;
    Type type;
    // The value when the file does not set the key. It is held as double and goes through
    // Converted before a comparison, so 0.03 is compared as the float nearest to it.
    double fallback;
    Setting (*read)(const Settings&);
};

// Stored databases spell the keys this way, misprints included: a corrected key would leave their values
// unread.
constexpr Key kKeys[] = {
    {"URLSettings::DBLoader::ForceExactMatchingThreshold", kI32, 4,
     In<&S::urlLoader, &S::UrlLoader::forceExactMatchingThreshold>},
    {"URLSettings::Detector::StopScanningRatingThreshold", kF32, -2,
     In<&S::urlDetector, &S::UrlDetector::stopScanningRatingThreshold>},
    {"URLSettings::Detector::MatchLengthFactorScale", kF32, 0.03,
     In<&S::urlDetector, &S::UrlDetector::matchLengthFactorScale>},
    {"URLSettings::Detector::BaseMatchLengthFactorThreshold", kI32, 4,
     In<&S::urlDetector, &S::UrlDetector::baseMatchLengthFactorThreshold>},
    {"URLSettings::Detector::NoExactBasePenalty", kF32, 0.1,
     In<&S::urlDetector, &S::UrlDetector::noExactBasePenalty>},
    {"URLSettings::Detector::NoExactRightBoundPenalty", kF32, 0.05,
     In<&S::urlDetector, &S::UrlDetector::noExactRightBoundPenalty>},
    {"URLSettings::Detector::NoRightBoundPenalty", kF32, 0.25,
     In<&S::urlDetector, &S::UrlDetector::noRightBoundPenalty>},
    {"URLSettings::Detector::NoExactLeftBoundPenalty", kF32, 0.05,
     In<&S::urlDetector, &S::UrlDetector::noExactLeftBoundPenalty>},
    {"URLSettings::Detector::NoLeftBoundPenalty", kF32, 0.25,
     In<&S::urlDetector, &S::UrlDetector::noLeftBoundPenalty>},
    {"URLSettings::Detector::NoSuffixRightBoundPenalty", kF32, 0.1,
     In<&S::urlDetector, &S::UrlDetector::noSuffixRightBoundPenalty>},
    {"URLSettings::Detector::NoExactSuffixPenalty", kF32, 0.15,
     In<&S::urlDetector, &S::UrlDetector::noExactSuffixPenalty>},
    {"URLSettings::Detector::NoSuffixPenalty", kF32, 0.23,
     In<&S::urlDetector, &S::UrlDetector::noSuffixPenalty>},
    {"Settings::Test::f", kF32, 0, In<&S::test, &S::Test::f>},
    {"Settings::Test::d", kF64, 0, In<&S::test, &S::Test::d>},
    {"Settings::Test::i", kI32, 0, In<&S::test, &S::Test::i>},
    {"Settings::Relaible::HiWordsCount", kI32, 2000, In<&S::mailMiddle, &S::MailLexemeScoring::hiWordsCount>},
    {"Settings::Relaible::HiWordsThreshold", kF64, 30,
     In<&S::mailMiddle, &S::MailLexemeScoring::hiWordsThreshold>},
    {"Settings::Relaible::TotalToLexDiv", kI32, 60, In<&S::mailMiddle, &S::MailLexemeScoring::totalToLexDiv>},
    {"Settings::Relaible::FinalWeightDiv", kI32, 250,
     In<&S::mailMiddle, &S::MailLexemeScoring::finalWeightDiv>},
    {"Settings::Relaible::FinalThreshold", kF64, 1.2,
     In<&S::mailMiddle, &S::MailLexemeScoring::finalThreshold>},
    {"Settings::Relaible::SilentThreshold", kF64, 1000000,
     In<&S::mailMiddle, &S::MailLexemeScoring::silentThreshold>},
    {"Settings::db_stamp", kI64, 0, Of<&S::dbStamp>},
    {"Settings::E2::Web::Relaible::phish_thresh", kF64, 0.75,
     In<&S::webNeural, &S::NeuralScoring::phishThreshold>},
    {"Settings::E2::Web::Relaible::silent_thresh", kF64, 1.1,
     In<&S::webNeural, &S::NeuralScoring::silentThreshold>},
    {"Settings::E2::Mail::Relaible::phish_thresh", kF64, 0.75,
     In<&S::mailNeural, &S::NeuralScoring::phishThreshold>},
    {"Settings::E2::Mail::Relaible::silent_thresh", kF64, 1.1,
     In<&S::mailNeural, &S::NeuralScoring::silentThreshold>},
    {"Settings::E2::Web::Simple::PHISH_URL_WEIGHT", kF64, 2,
     In<&S::webSimple, &S::WebWeightedScoring::phishUrlWeight>},
    {"Settings::E2::Web::Simple::IP_URL_WEIGHT", kF64, 1.5,
     In<&S::webSimple, &S::WebWeightedScoring::ipUrlWeight>},
    {"Settings::E2::Web::Simple::ORG_LINK_INIT_WEIGHT", kF64, 1,
     In<&S::webSimple, &S::WebWeightedScoring::orgLinkInitWeight>},
    {"Settings::E2::Web::Simple::ORG_IMAGE_WEIGHT", kF64, 10,
     In<&S::webSimple, &S::WebWeightedScoring::orgImageWeight>},
    {"Settings::E2::Web::Simple::ORG_IMAGE_LINK_ICREASE", kF64, 5,
     In<&S::webSimple, &S::WebWeightedScoring::orgImageLinkIncrease>},
    {"Settings::E2::Web::Simple::ORG_FORMS_WEIGHT", kF64, 20,
     In<&S::webSimple, &S::WebWeightedScoring::orgFormsWeight>},
    {"Settings::E2::Web::Simple::PHISH_LINK_INCREASE", kF64, 10,
     In<&S::webSimple, &S::WebWeightedScoring::phishLinkIncrease>},
    {"Settings::E2::Web::Simple::GARBAGE_LINK_ICREASE", kF64, 2,
     In<&S::webSimple, &S::WebWeightedScoring::garbageLinkIncrease>},
    {"Settings::E2::Web::Simple::PASSWORD_INPUT_WEIGHT", kF64, 19,
     In<&S::webSimple, &S::WebWeightedScoring::passwordInputWeight>},
    {"Settings::E2::Web::Simple::INPUTS_WEIGHTS", kF64, 10,
     In<&S::webSimple, &S::WebWeightedScoring::inputsWeight>},
    {"Settings::E2::Web::Simple::REMOTE_FORMS_WEIGHT", kF64, 35,
     In<&S::webSimple, &S::WebWeightedScoring::remoteFormsWeight>},
    {"Settings::E2::Web::Simple::SELF_LINK_WEIGHT", kF64, 1,
     In<&S::webSimple, &S::WebWeightedScoring::selfLinkWeight>},
    {"Settings::E2::Web::Simple::NOPASSWORD_INPUT_PENALTY", kF64, 1.2,
     In<&S::webSimple, &S::WebWeightedScoring::noPasswordInputPenalty>},
    {"Settings::E2::Web::Simple::FINAL_THRESHOLD", kF64, 100,
     In<&S::webSimple, &S::WebWeightedScoring::finalThreshold>},
    {"Settings::E2::Web::Simple::SILENT_THRESHOLD", kF64, 10000,
     In<&S::webSimple, &S::WebWeightedScoring::silentThreshold>},
    {"Settings::E2::Web::Middle::PHISH_URL_WEIGHT", kF64, 1.3,
     In<&S::webMiddle, &S::WebWeightedScoring::phishUrlWeight>},
    {"Settings::E2::Web::Middle::IP_URL_WEIGHT", kF64, 1.5,
     In<&S::webMiddle, &S::WebWeightedScoring::ipUrlWeight>},
    {"Settings::E2::Web::Middle::ORG_LINK_INIT_WEIGHT", kF64, 1,
     In<&S::webMiddle, &S::WebWeightedScoring::orgLinkInitWeight>},
    {"Settings::E2::Web::Middle::ORG_IMAGE_WEIGHT", kF64, 10,
     In<&S::webMiddle, &S::WebWeightedScoring::orgImageWeight>},
    {"Settings::E2::Web::Middle::ORG_IMAGE_LINK_ICREASE", kF64, 5,
     In<&S::webMiddle, &S::WebWeightedScoring::orgImageLinkIncrease>},
    {"Settings::E2::Web::Middle::ORG_FORMS_WEIGHT", kF64, 20,
     In<&S::webMiddle, &S::WebWeightedScoring::orgFormsWeight>},
    {"Settings::E2::Web::Middle::PHISH_LINK_INCREASE", kF64, 10,
     In<&S::webMiddle, &S::WebWeightedScoring::phishLinkIncrease>},
    {"Settings::E2::Web::Middle::GARBAGE_LINK_ICREASE", kF64, 2,
     In<&S::webMiddle, &S::WebWeightedScoring::garbageLinkIncrease>},
    {"Settings::E2::Web::Middle::PASSWORD_INPUT_WEIGHT", kF64, 19,
     In<&S::webMiddle, &S::WebWeightedScoring::passwordInputWeight>},
    {"Settings::E2::Web::Middle::INPUTS_WEIGHTS", kF64, 5,
     In<&S::webMiddle, &S::WebWeightedScoring::inputsWeight>},
    {"Settings::E2::Web::Middle::REMOTE_FORMS_WEIGHT", kF64, 10,
     In<&S::webMiddle, &S::WebWeightedScoring::remoteFormsWeight>},
    {"Settings::E2::Web::Middle::SELF_LINK_WEIGHT", kF64, 0.5,
     In<&S::webMiddle, &S::WebWeightedScoring::selfLinkWeight>},
    {"Settings::E2::Web::Middle::NOPASSWORD_INPUT_PENALTY", kF64, 1.5,
     In<&S::webMiddle, &S::WebWeightedScoring::noPasswordInputPenalty>},
    {"Settings::E2::Web::Middle::FINAL_THRESHOLD", kF64, 100,
     In<&S::webMiddle, &S::WebWeightedScoring::finalThreshold>},
    {"Settings::E2::Web::Middle::SILENT_THRESHOLD", kF64, 10000,
     In<&S::webMiddle, &S::WebWeightedScoring::silentThreshold>},
    {"Settings::E2::Web::silent_if_no_orgs", kF64, 100, Of<&S::webSilentIfNoOrgs>},
    {"Settings::E2::Mail::Simple::StageOneWeight", kF64, 150,
     In<&S::mailSimple, &S::MailWeightedScoring::stageOneWeight>},
    {"Settings::E2::Mail::Simple::PhishUrlsWeight", kF64, 1,
     In<&S::mailSimple, &S::MailWeightedScoring::phishUrlsWeight>},
    {"Settings::E2::Mail::Simple::HasIPWeight", kF64, 0.8,
     In<&S::mailSimple, &S::MailWeightedScoring::hasIpWeight>},
    {"Settings::E2::Mail::Simple::FinalThreshold", kF64, 1,
     In<&S::mailSimple, &S::MailWeightedScoring::finalThreshold>},
    {"Settings::E2::Mail::Simple::SilentThreshold", kF64, 10000,
     In<&S::mailSimple, &S::MailWeightedScoring::silentThreshold>},
    {"Settings::E2::Mail::Simple::GarbageThreshold", kF64, 2,
     In<&S::mailSimple, &S::MailWeightedScoring::garbageThreshold>},
    {"Settings::E2::Mail::Simple::HasGarbageWeihgt", kF64, 0.8,
     In<&S::mailSimple, &S::MailWeightedScoring::hasGarbageWeight>},
    {"Settings::E2::Mail::Simple::LogoWeight", kF64, 1,
     In<&S::mailSimple, &S::MailWeightedScoring::logoWeight>},
};

// Every one different, with a fraction that shows truncation and single precision, and beyond 32 bits for the
// 64-bit integer.
double DistinctValue(std::size_t row, Type type)
{
    // Row 0 gives 1.7 and row 1 gives -2.7. The whole part is row + 1, so the values still differ,
    // and none is 0, after truncation.
    const double value = static_cast<double>(row + 1) + 0.7;
    // db_stamp, in row 21, gets 1099511627798.7 and must come back as 1099511627798; a way through
    // 32 bits would lose the 2^40.
    if (type == kI64)
        return 0x1p40 + value;
    return row % 2 == 0 ? value : -value;
}

std::string Statement(std::string_view key, double value)
{
    std::array<char, 32> digits;
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // whatever the locale, so the tests can compare exactly. Such a text takes at most 24
    // characters, so 32 are enough.
    const auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    return std::string(key) + " = " + std::string(digits.begin(), end) + ";\n";
}

TEST(Configuration, EveryKeySetsItsOwnSettingWithItsType)
{
    // A row that was removed would otherwise just go untested.
    ASSERT_EQ(std::size(kKeys), 65u);
    std::string text;
    for (std::size_t row = 0; row < std::size(kKeys); ++row)
        text += Statement(kKeys[row].key, DistinctValue(row, kKeys[row].type));

    // All keys stand in one file, so a key that wrote into another's setting would leave a value
    // there that belongs to a different row.
    const Settings settings = Configure(text)->settings();
    for (std::size_t row = 0; row < std::size(kKeys); ++row) {
        const Key& key = kKeys[row];
        EXPECT_EQ(key.read(settings), Converted(key.type, DistinctValue(row, key.type))) << key.key;
    }
}

TEST(Configuration, EverySettingHasItsDefaultWhateverElseTheFileHolds)
{
    // A near miss of each key, and the spellings that a correction of the misprints would give.
    std::string nearMisses = "Settings::Reliable::HiWordsCount = 1;"
                             "Settings::E2::Web::Simple::ORG_IMAGE_LINK_INCREASE = 1;"
                             "Settings::E2::Web::Middle::GARBAGE_LINK_INCREASE = 1;"
                             "Settings::E2::Web::Middle::INPUTS_WEIGHT = 1;"
                             "Settings::E2::Web::Reliable::phish_thresh = 1;"
                             "Settings::E2::Mail::Simple::HasGarbageWeight = 1;";
    for (const Key& key : kKeys) {
        std::string near(key.key);
        // Flipping the bit 0x20 changes the case of the last character, a letter in each key:
        // Test::f becomes Test::F, which must not match.
        near.back() = static_cast<char>(near.back() ^ 0x20);
        nearMisses += Statement(near, 1);
        nearMisses += Statement(near.substr(0, near.size() - 1), 1);
    }
    // The empty text shows the defaults by themselves, the other one that unknown keys are passed
    // over.
    for (const std::string& text : {std::string(), nearMisses}) {
        const Settings settings = Configure(text)->settings();
        for (const Key& key : kKeys)
            EXPECT_EQ(key.read(settings), Converted(key.type, key.fallback)) << key.key;
    }
}

TEST(Configuration, TakesStatementsUpToTheFirstThatDoesNotMatch)
{
    const std::string key = "Settings::E2::Web::Simple::FINAL_THRESHOLD";
    constexpr double kDefault = 100;
    // +.5e+1 is read as 5, and 1e999 stops at the largest double instead of becoming infinite. Of
    // two values for a key the later wins, whatever the type of the first. A number counts as soon
    // as it is complete, even if its semicolon is missing and reading ends there, so 1e5e gives
    // 1e5; but 1e and -2E+ are no numbers, so the 80 before them stays.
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
    // After a statement that does not match, nothing more is read. That is why a leading # note, a
    // byte order mark or a zero byte inside a string leaves the default. In the row with two
    // backslashes the second one escapes the quote, so the string swallows the statement after it.
    for (const auto& [text, threshold] : cases)
        EXPECT_EQ(Configure(text)->settings().webSimple.finalThreshold, threshold) << text;
}

TEST(Configuration, IntegersTruncateAndSaturate)
{
    // 2147483648 is one above INT32_MAX and 9223372036854775808 one above INT64_MAX. A plain cast
    // of either would be undefined, so the values have to be clamped before they are cast.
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
    // The first statement is good, so settings written one by one into the current ones would
    // leave test.i at 1. The exception is boost's own, not the Error that getDouble throws for a
    // wrong type.
    EXPECT_THROW(Configure("Settings::Test::i=1; Settings::db_stamp=\"42\";"), boost::bad_get);
    EXPECT_EQ(CurrentSettings().test.i, 0);
}

TEST(Configuration, AnswersForAnyKeyOfTheFile)
{
    // An escaped quote becomes a quote, while two backslashes stay two. The last string has no
    // closing quote and runs to the end of the text.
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
    // Gives each setting the same number, so members of one version are equal and a mix of two
    // versions is not. Both 1 and -3 are exact in all four types.
    const auto allEqualTo = [](double value) {
        return MakeSettings([=](std::string_view) { return value; });
    };
    const Settings versions[] = {allEqualTo(1), allEqualTo(-3)};
    // Puts a version in place before the loop first looks. With the defaults, where
    // forceExactMatchingThreshold is 4 and logoWeight is 1, the loop would count a tear that never
    // was.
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
        // This overload copies one group only, so the group must be whole by itself.
        const Settings::WebWeightedScoring group = CurrentSettings(&Settings::webMiddle);
        torn += group.phishUrlWeight != group.silentThreshold;
    }
    // Must be reached on every path, since destroying a std::thread that is not joined ends the
    // program; a fatal assertion inside the loop would skip it.
    writer.join();
    EXPECT_EQ(torn, 0);
    // The last round, i = 19999, is odd and so publishes versions[1].
    EXPECT_EQ(CurrentSettings(&Settings::dbStamp), -3);
}

} // namespace
} // namespace ap
