#include "ap/url/exception.h"
#include "ap/url/url_analyzer.h"
#include "ap/url/url_database.h"
#include "support/captured_log.h"
#include "support/memory_file_system.h"
#include "support/scoped_settings.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>

namespace ap {
namespace {

using test::Thrown;
using Mode = UrlAnalyzer::DB::Mode;

constexpr char kSuffixes[] = "# suffixes\n"
                             "test\n"
                             "\n"
                             "invalid:FE \t# every flag but the strict one\n"
                             "co.test\n"
                             "x-y\n"
                             "in:101#strict\n"
                             "test:1";

constexpr char kPatterns[] = "examplebank:1A:test,co.test+2b,x-y\n"
                             "# comment:9:test\n"
                             "examplebank:9:invalid\n"
                             ":9:test\n"
                             "my-bank:5:test # punctuated\n"
                             "abc:3:test\n"
                             "longtail:4:test:5\n"
                             "loose:6:test:08000000\n"
                             "owner:7:test:10000000\n"
                             "bare:8:test:20000000\n"
                             "gone:9:test:80000000\n"
                             "high:FFFFFFFE:test\n"
                             "-edge-:E:test:08000000\n";

UrlAnalyzer Load(const std::string& suffixes = kSuffixes, const std::string& patterns = kPatterns,
                 const Settings& settings = DefaultSettings())
{
    test::MemoryFileSystem files{{"tlds_v5", suffixes}, {"pats_v5", patterns}};
    return UrlAnalyzer(MakeUrlAnalyzerDB(files, settings));
}

UrlAnalysisResult Analyze(const UrlAnalyzer& analyzer, std::string_view url)
{
    UrlAnalysisResult result;
    analyzer.analyze(url, result);
    return result;
}

// "own <id>", "<weight> <ids>" for an imitation, or nothing. A field set for the wrong class shows too.
std::string Verdict(const UrlAnalysisResult& result)
{
    std::ostringstream text;
    text << std::hex;
    if (result.isOrganisation || result.orgId != 0)
        text << (result.isOrganisation ? "own " : "? ") << result.orgId;
    if (result.isPhishing || result.weight != 0)
        text << (result.isPhishing ? "" : "? ") << result.weight;
    for (const std::uint64_t orgId : result.phishingOrgs)
        text << ' ' << orgId;
    return text.str();
}

struct Case
{
    const char* url;
    const char* verdict;
};

// One result serves all the cases, so a field that survives from the URL before shows.
void ExpectVerdicts(const UrlAnalyzer& analyzer, std::span<const Case> cases)
{
    UrlAnalysisResult result;
    for (const auto& [url, verdict] : cases) {
        analyzer.analyze(url, result);
        EXPECT_EQ(Verdict(result), verdict) << url;
    }
}

TEST(UrlAnalyzer, TellsAnOrganisationsOwnAddressFromItsImitations)
{
    const Case cases[] = {
        {"ftp://examplebank.test/", "own 1a"},
        {"ftp://examplebank.test.evil.invalid/", "1.36 1a"},
        {"WWW.EXAMPLEBANK.TEST", "own 1a"},
        {"ftp://examplebank-login.invalid/", ""},
        {"ftp://%41%41@%45xamplebank%2etest:21", "own 1a"},
        {"ftp://examplebank%252etest/", ""},
        {"ftp://a.examplebank.co.test/", "own 2b"},
        {"ftp://examplebank.co.test.evil/", "1.45 2b"},
        {"ftp://examplebank.invalid/", "1.21 1a"},
        {"ftp://myexamplebank.test/", "1.11 1a"},
        {"ftp://examplebank.test@evil/", "1.36 1a"},
        {"ftp://evil/examplebank.test", "1.36 1a"},
        {"ftp://my-bank.test/", "own 5"},
        {"ftp://my.bank.test/", "1.14 5"},
        {"ftp://high.test/", "own fffffffffffffffe"},
        {"ftp://high.invalid/", "1 fffffffffffffffe"},
    };
    ExpectVerdicts(Load(), cases);
}

TEST(UrlAnalyzer, ObeysTheFlagsOfPatternsAndSuffixes)
{
    const Case cases[] = {
        // Short names, by their text or by their tail, count only as whole labels.
        {"ftp://abc.test/", "own 3"},
        {"ftp://x-abc.invalid/", "0.95 3"},
        {"ftp://x_abc.invalid/", ""},
        {"ftp://abctest/", ""},
        {"ftp://abc.tests/", ""},
        {"ftp://longtail.invalid/", "1.12 4"},
        {"ftp://xlongtail.test/", ""},

        {"ftp://loose.example/", "0.8 6"},
        {"ftp://owner.test/", "own 7"},
        {"ftp://owner.invalid/", ""},
        {"ftp://bare.test/", "own 8"},
        {"ftp://www.bare.test/", ""},
        {"ftp://www.bare.invalid/", "1 8"},
        {"ftp://gone.test/", ""},

        {"ftp://examplebank.in/", "1.21 1a"},
        {"ftp://examplebank.info/", ""},
        {"ftp://examplebankin/", ""},
        {"ftp://loose.info/", "0.88 6"},

        // A suffix with a dash is found only as written, which does not suffice to admit an occurrence.
        {"ftp://examplebank.x-y/", ""},
        // One occurrence starts the key and one ends it.
        {"edge.test/edge", "1.04 e"},
    };
    ExpectVerdicts(Load(), cases);
}

TEST(UrlAnalyzer, ChargesEachPenaltyOfTheSettingsInForce)
{
    const UrlAnalyzer analyzer = Load();

    // A digit for each term, so that a weight shows which of them it holds.
    const test::ScopedSettings settings([](Settings& changed) {
        changed.urlDetector = {.stopScanningRatingThreshold = -2,
                               .matchLengthFactorScale = 0,
                               .baseMatchLengthFactorThreshold = 4,
                               .noExactBasePenalty = -1,
                               .noExactRightBoundPenalty = -10,
                               .noRightBoundPenalty = -20,
                               .noExactLeftBoundPenalty = -100,
                               .noLeftBoundPenalty = -200,
                               .noSuffixRightBoundPenalty = -1000,
                               .noExactSuffixPenalty = -10000,
                               .noSuffixPenalty = -20000};
    });
    const Case cases[] = {
        {"ftp://my_bank.invalid/", "2 5"},
        {"ftp://high-test/", "10011 fffffffffffffffe"},
        {"ftp://h/examplebank/test", "10011 1a"},
        {"ftp://examplebanktest/", "10021 1a"},
        {"ftp://u@examplebank.invalid/", "1 1a"},
        {"ftp://x-examplebank.test/", "101 1a"},
        {"ftp://xexamplebank.test/", "201 1a"},
        {"ftp://xexamplebank.invalid/", "200.9 1a"},
        {"ftp://xloose.invalid/", "201 6"},
        {"ftp://examplebank.tests/", "11001 1a"},
        {"ftp://loose.tests/", "10001 6"},
        {"ftp://h/loose", "20001 6"},
        {"ftp://h/loose?", "20011 6"},
    };
    ExpectVerdicts(analyzer, cases);
}

TEST(UrlAnalyzer, StopsAtALowRatingButNeverInsideTheHost)
{
    const Case cases[] = {
        {"ftp://h/abc.in/bare.in/my-bank.in/examplebank.in", "3.09 3 5 8"},
        {"ftp://abc.in.bare.in.my-bank.in.examplebank.test/", "own 1a"},
        {"ftp://abc.in.bare.in.loose/my-bank.in/examplebank.in", "3.89 3 5 6 8"},
    };
    ExpectVerdicts(Load(), cases);
}

TEST(UrlAnalyzer, ClassifiesByRatingBeforeGarbage)
{
    using url::UrlClass;
    const std::tuple<float, float, UrlClass> cases[] = {
        {0.91F, 5, UrlClass::Organisation},
        {0.9F, 0, UrlClass::Unknown}, // as floats, 0.9 and 0.89 fall short
        {-0.9F, 5, UrlClass::Phishing},
        {-0.89F, 0, UrlClass::LikelyPhishing},
        {-0.74F, 5, UrlClass::LikelyPhishing},
        {-0.73F, 5, UrlClass::Garbage},
        {0, 4.5F, UrlClass::Unknown},
    };
    for (const auto& [rating, score, expected] : cases)
        EXPECT_EQ(url::classifyUrlMatch({.namedOrgs = {}, .rating = rating, .score = score}), expected)
            << rating;
}

TEST(UrlAnalyzer, DescribesTheUrl)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ftp://u@H%41:21/a?b?c", "Ftp|H%41|/a|b?c score 0"},
        {"ftp://10.0.0.1/#f", "ftp|10.0.0.1|/#f| score 0 ip"},
        {"ftp://a1b2c3.test/x.GIF", "ftp|a1b2c3.test|/x.GIF| score 6 static"},
        {"ftp://1-2.3/x.gif?v=1", "ftp|1-2.3|/x.gif|v=1 score 0"},
        {"www.a.b.c.d.test?%2Ejpeg", "www|www.a.b.c.d.test||%2Ejpeg score 1 static"},
        {"ftp://ww1.png", "ftp|ww1.png|| score 2"},
        {"ftp://www1/%4", "ftp|www1|/%4| score 0"},
        {"", "||| score 0"},
    };
    const UrlAnalyzer analyzer = Load();
    UrlAnalysisResult result;
    for (const auto& [url, expected] : cases) {
        analyzer.analyze(url, result);
        std::ostringstream text;
        text << result.scheme << '|' << result.host << '|' << result.path << '|' << result.query << " score "
             << result.score << (result.isIp ? " ip" : "") << (result.staticResource ? " static" : "");
        EXPECT_EQ(text.str(), expected);
    }
}

TEST(UrlAnalyzer, RatesAUrlOfAnyLength)
{
    const UrlAnalyzer analyzer = Load();
    // The keys of the first just fit their inline storage.
    for (const std::size_t padding : {2029, 2030, 1000000})
        EXPECT_EQ(Verdict(Analyze(analyzer, std::string(padding, '%') + "/examplebank.test")), "1.36 1a");
}

TEST(UrlDatabase, TakesItsThresholdFromTheSettingsHandedToIt)
{
    Settings settings = DefaultSettings();
    settings.urlLoader.forceExactMatchingThreshold = 3;
    EXPECT_EQ(Verdict(Analyze(Load(kSuffixes, kPatterns, settings), "ftp://x_abc.invalid/")), "0.95 3");
}

TEST(UrlDatabase, SaysWhereALineIsMalformed)
{
    const std::array<const char*, 3> cases[] = {
        {"# a\r\n\ncom\r\n", "#", "tlds_v5 on line 3 at 3 '\r'"},
        {"com ", "#", "tlds_v5 on line 1 at 3 ' '"},
        {" # a", "#", "tlds_v5 on line 1 at 0 ' # a'"},
        {"com:100000000", "#", "tlds_v5 on line 1 at 3 ':100000000'"},
        {"com", "a:1:com\nbank", "pats_v5 on line 2 at 4 ''"},
        {"com", "a:%1%:com", "pats_v5 on line 1 at 2 '%1%:com'"},
        {"com", "a:1:", "pats_v5 on line 1 at 4 ''"},
        {"com", "a:1:com,", "pats_v5 on line 1 at 7 ','"},
        {"com", "a:1:com+:2", "pats_v5 on line 1 at 7 '+:2'"},
    };
    for (const auto& files : cases)
        EXPECT_EQ(Thrown<url::Exception>([&] { Load(files[0], files[1]); }),
                  std::string("Error parsing ") + files[2]);

    EXPECT_EQ(Thrown<Error>([] { Load("com", ""); }), "null readable for tell");
}

TEST(UrlDatabase, DropsAnUnknownSuffixButKeepsThePattern)
{
    test::CapturedLog log;
    const UrlAnalyzer analyzer = Load("com\nnet", "bank:1:co,com,comm+2");

    EXPECT_EQ(log.Take(kLogWarning),
              (std::vector<std::string>{"URL DB: Unknown TLD co", "URL DB: Unknown TLD comm"}));
    EXPECT_EQ(Verdict(Analyze(analyzer, "bank.com")), "own 1");
}

TEST(UrlDatabase, AnalysesOnlyInTheGeneralMode)
{
    test::MemoryFileSystem files{{"tlds_v5", "com"}, {"pats_v5", "zeta:1:com\nalpha:2:com,moc"}};
    const auto reversed = std::make_shared<UrlAnalyzer::DB>(files, DefaultSettings(), Mode::Reverse);
    ASSERT_EQ(reversed->Records().size(), 2U);
    EXPECT_EQ(reversed->Records()[0].text, "alpha");
    EXPECT_EQ(reversed->Records()[0].tlds.size(), 1U);

    files.files.clear();
    for (const auto& db :
         {reversed, std::make_shared<UrlAnalyzer::DB>(files, DefaultSettings(), Mode::NoLoad)}) {
        EXPECT_EQ(Thrown<url::Exception>([&] { Analyze(UrlAnalyzer(db), "a"); }),
                  "Database loaded in the mode that doesn't allow general analyze()!");
    }
}

} // namespace
} // namespace ap
