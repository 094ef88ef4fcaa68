/*
 * Pins the numbers that mail and web scoring derive from a UrlScoreStats: feature vectors,
 * weighted and lexeme scores, logo counts, neural verdicts and the target organisation. The stats
 * are filled by hand, and several tests start from a baseline that each case alters before the
 * result is made. Thresholds and factors are changed through ScopedSettings objects, which have to
 * live until then. Many comparisons are exact on purpose, because the cases tell float from double
 * arithmetic and 32-bit counts from 64-bit ones.
 */
#include "ap/db/org_db.h"
#include "ap/easy2/features.h"
#include "ap/easy2/mail_checker.h"
#include "ap/easy2/mail_results.h"
#include "ap/easy2/neural_results.h"
#include "ap/easy2/web_results.h"
#include "ap/url/url_analyzer.h"
#include "support/captured_log.h"
#include "support/memory_file_system.h"
#include "support/sample_database.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ap::easy2 {
namespace {

using Stats = UrlScoreStats;

// Id 0 is a known organisation here, so a test that expects no target for id 0 cannot pass merely
// because the lookup finds nothing.
std::shared_ptr<const OrgDBI> Orgs()
{
    return std::make_shared<SimpleOrgDB>(
        std::make_shared<test::MemoryFile>("0 1 Zero\n\n5 1 Five\n\n7 1 Seven\n\n"));
}

UrlAnalysisResult PhishingUrl(float weight, std::set<std::uint64_t> imitated)
{
    UrlAnalysisResult url;
    url.isPhishing = true;
    url.weight = weight;
    url.phishingOrgs = std::move(imitated);
    return url;
}

UrlAnalysisResult OrgUrl(std::uint64_t id, bool staticResource)
{
    UrlAnalysisResult url;
    url.isOrganisation = true;
    url.orgId = id;
    url.staticResource = staticResource;
    return url;
}

UrlAnalysisResult IpUrl(const char* host, float garbageScore)
{
    UrlAnalysisResult url;
    url.isIp = true;
    url.host = host;
    url.score = garbageScore;
    return url;
}

TEST(Features, KeepTheirOrder)
{
    PageStats page;
    page.a_href_orgs = {{5, 2}, {9, 1}};
    page.orgs_in_title = 11;
    page.scripts_blocks = 12;
    Stats stats;
    stats.pageStats = &page;
    stats.AddSingle(30, 7);
    stats.logoOrgs = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};
    // The phishing weights fall into three classes: 0.8 into the first, 1 and 1.2 into the second,
    // 1.25 into the third.
    for (const UrlAnalysisResult& url :
         {PhishingUrl(0.8f, {5}), PhishingUrl(1, {5, 7}), PhishingUrl(1.2f, {}), PhishingUrl(1.25f, {7, 9}),
          OrgUrl(5, true), OrgUrl(5, true), OrgUrl(5, true), OrgUrl(7, false), IpUrl("172.40.0.1", 0),
          IpUrl("10.0.0.1", 3), IpUrl("192.168.0.1", NAN), IpUrl("172.16.0.1", 0), IpUrl("10.0.0.2", 0)})
        stats.add(url);

    // The web vector has three values of its own, then the lexeme features, then the page features
    // with the last one replaced. The mail vector puts the page features before the lexeme ones
    // and keeps them all.
    std::vector<double> web = {4, 1, 2};
    LexemeFeatures(stats, web);
    statsToFeatures(page, web);
    web.back() = 0.5;
    EXPECT_EQ(WebFeatures(stats), web);

    // A sum and an average for each weight class come first: the second class holds 1 + 1.2 = 2.2
    // and averages 1.1. The fifteenth value, 13, equals the number of URLs added.
    std::vector<double> mail = {0.8f, 0.8f, 2.2f, 2.2f / 2, 1.25, 1.25,         1, 2, 3,
                                4,    5,    6,    4,        5,    4 + 5 + 1 + 3};
    statsToFeatures(page, mail);
    LexemeFeatures(stats, mail);
    EXPECT_EQ(MailFeatures(stats), mail);

    // A class's average weight is worked out in floats, like its sum.
    Stats three;
    // 0.81 belongs to the second class, like 1, so all three weights meet in the average at index
    // 3. The EXPECT_NE below proves that dividing in double gives another number, so the example
    // does tell the two apart.
    for (const float weight : {0.81f, 0.81f, 1.0f})
        three.add(PhishingUrl(weight, {}));
    const float sum = 0.81f + 0.81f + 1.0f;
    EXPECT_EQ(MailFeatures(three)[3], sum / 3);
    EXPECT_NE(MailFeatures(three)[3], static_cast<double>(sum) / 3);

    // Only a weight that is a number can stay within a limit.
    Stats unweighed;
    unweighed.add(PhishingUrl(NAN, {}));
    EXPECT_EQ(unweighed.phishingCounts[2], 1u);

    // Without input the vectors keep their full length and are all zero, so the average of an
    // empty class is 0 and not NaN.
    EXPECT_EQ(WebFeatures({}), std::vector<double>(42));
    EXPECT_EQ(MailFeatures({}), std::vector<double>(54));
}

TEST(Target, IsTheKnownOrganisationMentionedMost)
{
    const auto target = [](std::int32_t textWeight, OrgCounts links, OrgCounts imitated, std::int32_t named) {
        PageStats page;
        page.refs_orgs = std::move(links);
        Stats stats;
        // Only a pointer is stored, so page has to outlive the call of Make.
        stats.pageStats = &page;
        stats.phishingOrgs = std::move(imitated);
        stats.AddSingle(textWeight, named);
        return MailSimpleResult(Orgs()).Make(stats).target;
    };
    // Links, imitations and names in the text add up: 7 has 2 + 1 against 2 for 5. In the next
    // case both have 2, and the tie goes to 5. Then 6 leads, but Orgs does not know it, so there
    // is no target.
    EXPECT_EQ(target(1000, {{5, 2}}, {{7, 2}}, 7), "Seven 7");
    EXPECT_EQ(target(1000, {{5, 2}}, {{7, 1}}, 7), "Five 5");
    EXPECT_EQ(target(1000, {{5, 1}}, {{6, 2}}, 0), "");
    EXPECT_EQ(target(1000, {}, {}, 0), "");
    EXPECT_EQ(target(1, {{5, 2}}, {}, 5), "") << "not phishing";

    Stats stats;
    // A negative id is widened to 64 bits with its sign, so -2 becomes 2^64 - 2.
    stats.values = {-2};
    EXPECT_EQ(DominantOrganisation(stats), 0xFFFFFFFFFFFFFFFE);
}

TEST(WebWeightedScore, WeighsEachSign)
{
    struct Case
    {
        void (*change)(Stats&, PageStats&);
        float simple;
        float middle;
    };
    // On top of words worth 30, a password input and two links to an organisation: 30 + 19 + 2.
    const Case cases[] = {
        {[](Stats&, PageStats&) {}, 51, 51},
        {[](Stats& s, PageStats&) { s.phraseSums[2] = -60; }, -9, -9},
        {[](Stats&, PageStats& p) { p.img_orgs[5] = 3; }, 71, 71},
        {[](Stats&, PageStats& p) { p.forms_orgs[5] = 3; }, 71, 71},
        {[](Stats&, PageStats& p) { p.a_href_phish = 3; }, 71, 71},
        {[](Stats&, PageStats& p) { p.a_href_garbage = 3; }, 55, 55},
        {[](Stats&, PageStats& p) { p.input_visible = 2; }, 51, 51},
        {[](Stats&, PageStats& p) { p.input_visible = 3; }, 61, 56},
        {[](Stats&, PageStats& p) { p.forms_remote = 3; }, 86, 61},
        {[](Stats&, PageStats& p) { p.a_href_self = 4; }, 55, 53},
        {[](Stats& s, PageStats&) { s.phishingCounts[0] = 1; }, 102, 51 * 1.3f},
        {[](Stats& s, PageStats&) { s.ipUrls = 1; }, 76.5f, 76.5f},
        {[](Stats&, PageStats& p) { p.input_password = 0; }, 32 / 1.2f, 32 / 1.5f},
        {[](Stats& s, PageStats&) { s.singleSums.fill(INT32_MAX); }, 0x1p31f, 0x1p31f},
    };
    // Without a password input the 19 points are lost and the remaining 32 are divided as well, by
    // 1.2 or 1.5. In the last case three sums of INT32_MAX come out as 2^31, not as the 6.4
    // billion they would add up to, and at that size a float cannot show the 21 points on top.
    for (const Case& c : cases) {
        PageStats page;
        page.input_password = 1;
        page.a_href_orgs = {{5, 1}, {7, 1}};
        Stats stats;
        stats.pageStats = &page;
        stats.singleSums = {10, 20, 0};
        // Runs after the baseline is in place, so a case can overwrite any part of it.
        c.change(stats, page);
        EXPECT_EQ(WebSimpleResult(Orgs()).Make(stats).weight, c.simple) << &c - cases;
        EXPECT_EQ(WebMiddleResult(Orgs()).Make(stats).weight, c.middle) << &c - cases;
    }
}

TEST(WebWeightedScore, BothThresholdsAreStrict)
{
    // The password penalty is a divisor, so 1 leaves the weight equal to the text weight although
    // these stats have no password input.
    const test::ScopedSettings settings([](Settings& s) {
        s.webSimple.noPasswordInputPenalty = 1;
        s.webSimple.silentThreshold = 102;
    });
    test::CapturedLog log;
    const auto judge = [](std::int32_t textWeight) {
        Stats stats;
        stats.singleSums[0] = textWeight;
        const CheckResult result = WebSimpleResult(Orgs()).Make(stats);
        return std::pair(result.phishing, result.silent);
    };
    // Phishing needs a weight above 100 and silence one below 102, so 101 is both, and 100 is
    // silent without being phishing.
    EXPECT_EQ(judge(100), std::pair(false, true));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"org_make_result", "tmp weight 100"}));
    EXPECT_EQ(judge(101), std::pair(true, true));
    EXPECT_EQ(judge(102), std::pair(true, false));
}

TEST(MailWeightedScore, WeighsEachSign)
{
    using Scoring = Settings::MailWeightedScoring;
    // The total of the phishing sums is cut to a whole number after each class: 1.5, 0.9 and 2.7
    // take it to 1, 1 and 3, and 3 times the factor 3 is 9, while 0.6, 0.7 and 0.9 never get it to
    // 1. A total too large for 32 bits comes out as 2^31, and NaN counts as 0.
    const std::pair<void (*)(Stats&, Scoring&), float> cases[] = {
        {[](Stats& s, Scoring&) { s.singleSums[1] = 75, s.phraseSums[0] = -375; }, -2},
        {[](Stats& s, Scoring&) {
             s.phishingWeightSums = {0.6f, 0.7f, 0.9f};
         },
         0},
        {[](Stats& s, Scoring&) {
             s.phishingWeightSums = {1.5f, 0.9f, 2.7f};
         },
         9},
        {[](Stats& s, Scoring&) {
             s.phishingWeightSums = {1e30f, 1e30f, 1};
         },
         3 * 0x1p31f},
        // In floats, 10,000,000 + 1.5 rounds up to 10,000,002.
        {[](Stats& s, Scoring&) {
             s.phishingWeightSums = {1e7f, 1.5f, 0};
         },
         3 * 10'000'002.0f},
        {[](Stats& s, Scoring&) {
             s.phishingWeightSums = {NAN, 0, 1};
         },
         3},
        {[](Stats& s, Scoring&) {
             // A garbage total of 2 is still within the default limit; the totals beyond their
             // limit add the same 0.8, however far beyond they are.
             s.garbageScores = {1, 1};
         },
         0},
        {[](Stats& s, Scoring&) {
             s.garbageScores = {1, 2};
         },
         0.8f},
        // In floats, 2 + 0.00000001 stays 2.
        {[](Stats& s, Scoring&) {
             s.garbageScores = {2, 1e-8f};
         },
         0},
        // The float after 2 is 2.00000024, above the threshold, though not above that threshold as a float.
        {[](Stats& s, Scoring& settings) {
             s.garbageScores = {2.00000024f};
             settings.garbageThreshold = 2.0000002;
         },
         0.8f},
        {[](Stats& s, Scoring&) { s.ipUrls = 1; }, 0.25f},
        {[](Stats& s, Scoring&) { s.ipUrls = 2; }, 0.25f},
        {[](Stats& s, Scoring&) { s.logoOrgs[5] = 1.92; }, 3.84f},
        {[](Stats& s, Scoring&) { s.logoOrgs[5] = s.logoOrgs[7] = 1; }, 0},
    };
    for (const auto& c : cases) {
        Stats stats;
        // A case may change the stats and the settings, so it runs inside this callback, after the
        // three factors are set and before Make reads either.
        const test::ScopedSettings settings([&](Settings& s) {
            s.mailSimple.phishUrlsWeight = 3;
            s.mailSimple.hasIpWeight = 0.25;
            s.mailSimple.logoWeight = 2;
            c.first(stats, s.mailSimple);
        });
        EXPECT_EQ(MailSimpleResult(Orgs()).Make(stats).weight, c.second) << &c - cases;
    }
}

// The points are divided by 250: (125 + 250) / 250 = 1.5, or 125 / 250 = 0.5 when the heavy words
// do not count; the light word adds nothing. With two heavy matches, 119 words are dense enough
// and 120 are not. Too many matches among too few words give 0: 1998 + 1 + 1 = 2000 matches still
// pass and 2001 do not, unless 2001 * 30 words bring 30 to each match. A divisor of 0 gives 0 too.
TEST(MailLexemeScore, CountsHeavyWordsOnlyWhereTheyAreDense)
{
    using Scoring = Settings::MailLexemeScoring;
    // On top of phrases worth 125, a light word and two heavy words worth 250, among 119 words.
    const std::pair<void (*)(Stats&, Scoring&), float> cases[] = {
        {[](Stats&, Scoring&) {}, 1.5f},
        {[](Stats& s, Scoring&) { s.words = 120; }, 0.5f},
        {[](Stats& s, Scoring&) {
             // Cut to whole numbers on the way, these sums add 3 and not 3.5.
             s.phishingWeightSums = {0.5f, 1, 2};
         },
         4.5f},
        {[](Stats& s, Scoring&) { s.singleCounts[0] = 1998; }, 1.5f},
        {[](Stats& s, Scoring&) { s.singleCounts[0] = 1999; }, 0},
        {[](Stats& s, Scoring&) { s.singleCounts[0] = 1999, s.words = 2001 * 30; }, 0.5f},
        // Words to each match are whole: 29, not 29.9995.
        {[](Stats& s, Scoring& settings) {
             s.singleCounts[0] = 1999, s.words = 2001 * 30 - 1, settings.hiWordsThreshold = 29.5;
         },
         0},
        // All matches are counted in 32 bits, the heavy ones in 64.
        {[](Stats& s, Scoring&) { s.singleCounts[0] = 0x1'0000'0000; }, 1.5f},
        {[](Stats& s, Scoring&) {
             // In 32 bits the heavy count would be 0, and the weight 0.5, as in the next case,
             // which has no matches at all and must not divide by their number.
             s.singleCounts = {1, 0x1'0000'0000, 0};
         },
         1.5f},
        {[](Stats& s, Scoring& settings) { s.singleCounts = {}, settings.hiWordsCount = -1; }, 0.5f},
        {[](Stats&, Scoring& settings) { settings.finalWeightDiv = 0; }, 0},
        {[](Stats& s, Scoring&) { s.phraseSums.fill(2000000000); }, 24000001.0f},
    };
    // The last case needs a phrase total wider than 32 bits: three times 2,000,000,000 is
    // 6,000,000,000, and divided by 250, plus 1 for the heavy words, that is 24,000,001.
    for (const auto& c : cases) {
        Stats stats;
        stats.words = 119;
        stats.singleCounts = {1, 1, 1};
        stats.singleSums = {30, 50, 200};
        stats.phraseSums = {5, 40, 80};
        const test::ScopedSettings settings([&](Settings& s) { c.first(stats, s.mailMiddle); });
        EXPECT_EQ(MailMiddleResult(Orgs()).Make(stats).weight, c.second) << &c - cases;
    }
}

TEST(MailLogos, OnlySureOnesInImagesOfSomeSizeCount)
{
    Stats stats;
    CountLogos({9, 200, {{1, 1.0}}}, stats);
    CountLogos({200, 9, {{1, 1.0}}}, stats);
    // Sides of 10 are just large enough, while 9 was too small in either direction. A score of 0.9
    // is not sure enough, and neither is NaN; scores for one organisation add up over the images.
    CountLogos({10, 10, {{5, 0.95}, {2, 0.9}, {3, NAN}}}, stats);
    CountLogos({10, 10, {{5, 0.97}}}, stats);
    EXPECT_EQ(stats.logoOrgs, (std::map<std::int32_t, double>{{5, 0.95 + 0.97}}));
}

TEST(NeuralScore, NeedsTheFirstOutputAloneAndEnoughWeight)
{
    struct Case
    {
        const char* outputLayer;
        // One minus the distance of the outputs from the bits they round to: 0.9 misses 1 by 0.1,
        // and 0.1 misses 0 by as much, so both give a weight of 0.9.
        float weight;
        // An output of 0.6 sets the first bit but weighs too little. A second output with bias 40
        // sets its bit too and spoils the verdict, while one with bias -40 stays near 0 and does
        // no harm.
        bool phishing;
    };
    // With no other weights, an output is the sigmoid of its bias: ln 9 gives 0.9 and ln(3/2) gives 0.6.
    const Case cases[] = {
        {"1  3 2.197224577 0 0", 0.9f, true},
        {"1  3 0.405465108 0 0", 0.6f, false},
        {"1  3 -2.197224577 0 0", 0.9f, false},
        {"2  3 2.197224577 0 0  3 -40 0 0", 0.9f, true},
        {"2  3 2.197224577 0 0  3 40 0 0", 0.9f, false},
    };
    for (const Case& c : cases) {
        // The weights on all inputs are zero, so the result depends on the output biases alone and
        // empty stats will do.
        test::MemoryFileSystem files{{"mail_rules.txt", test::SampleDatabase().files.at("mail_rules.txt")},
                                     {"mail.neur", std::string("1  2  3 0 0 0  3 0 0 0  ") + c.outputLayer}};
        const NeuroCheckResult result = MakeMailNeuroChecker(files)->check({});
        EXPECT_FLOAT_EQ(result.weight, c.weight) << c.outputLayer;
        EXPECT_EQ(result.phish, c.phishing) << c.outputLayer;
        EXPECT_EQ(result.silent, c.phishing) << "by default a detection is silent, and nothing else";
    }
}

TEST(NeuralScore, ComparesItsWeightAsAFloatWithStrictThresholds)
{
    // An output of 1 sets its bit and misses it by 0, one of 0.5 sets none and misses by 0.5: with one half
    // the distance is 0.5, with two it is the root of 1/2.
    const std::string sure = "3 800 0 0  ", half = "3 0 0 0  ";
    // 1 + e^-800 rounds to exactly 1, so the sure output brings no error of its own into the
    // distance.
    const std::string oneHalf = "2  " + sure + half, twoHalves = "3  " + sure + half + half;
    // 1 - sqrt(1/2) is 0.29289321881..., as a float 0.29289323091...; 0.29289322 lies between them, and
    // 0.29289324 above the float and nearer to it than to the next one.
    const float rootWeight = static_cast<float>(1 - std::sqrt(0.5));
    // A detection needs a weight above the first threshold and is silent if the weight is also
    // below the second. The double 1 - sqrt(1/2) would not exceed 0.29289322, but the float does.
    // The thresholds stay doubles: as a float, 0.29289324 would equal the weight, and the last
    // case would not be silent.
    const struct
    {
        const std::string& outputLayer;
        Settings::NeuralScoring thresholds;
        float weight;
        bool phishing;
        bool silent;
    } cases[] = {
        {oneHalf, {0.5, 2}, 0.5f, false, false},
        {oneHalf, {0.4999999, 2}, 0.5f, true, true},
        {oneHalf, {0.4999999, 0.5}, 0.5f, true, false},
        {oneHalf, {0.4999999, 0.5000001}, 0.5f, true, true},
        {twoHalves, {0.29289322, 2}, rootWeight, true, true},
        {twoHalves, {0.2, 0.29289322}, rootWeight, true, false},
        {twoHalves, {0.2, 0.29289324}, rootWeight, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        for (const bool web : {true, false}) {
            // The other kind's thresholds would give the opposite answer.
            const Settings::NeuralScoring opposite = {c.phishing ? 2.0 : -1.0, c.silent ? -1.0 : 2.0};
            const test::ScopedSettings settings([&](Settings& s) {
                s.webNeural = web ? c.thresholds : opposite;
                s.mailNeural = web ? opposite : c.thresholds;
            });
            const std::string rules = web ? "web_rules.txt" : "mail_rules.txt";
            const std::string network = web ? "web.neur" : "mail.neur";
            test::MemoryFileSystem files{{rules, test::SampleDatabase().files.at(rules)},
                                         {network, "1  2  3 0 0 0  3 0 0 0  " + c.outputLayer}};
            const auto checker = web ? MakeWebNeuroChecker(files) : MakeMailNeuroChecker(files);
            const NeuroCheckResult result = checker->check({});
            EXPECT_EQ(std::tie(result.weight, result.phish, result.silent),
                      std::tie(c.weight, c.phishing, c.silent))
                << (web ? "web" : "mail");
        }
    }
}

TEST(NeuralScore, APageWithoutATargetIsSilentIfTheSettingsSaySo)
{
    // Its answer is a detection that is not silent, so silence seen below must have been added by
    // the result class.
    struct AlwaysLoud : EasyResultCheckerI
    {
        NeuroCheckResult check(const Stats&) const override { return {true, false, 1}; }
    };
    WebRelaibleResult web(Orgs(), std::make_shared<AlwaysLoud>());
    Stats naming;
    // Orgs knows 5, so this page has a target, unlike the empty stats below.
    naming.values = {5};
    EXPECT_FALSE(web.Make(naming).silent);
    EXPECT_TRUE(web.Make({}).silent);
    EXPECT_FALSE(CommonRelaibleResult(Orgs(), std::make_shared<AlwaysLoud>()).Make({}).silent);

    // web was built before this change, so the setting has to take effect when Make is called, not
    // when the object is constructed.
    const test::ScopedSettings settings([](Settings& s) { s.webSilentIfNoOrgs = 0; });
    EXPECT_FALSE(web.Make({}).silent);
}

} // namespace
} // namespace ap::easy2
