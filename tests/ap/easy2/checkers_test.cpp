/*
 * Runs web and mail checkers from end to end: a sample database is packed in memory, a factory is
 * built from it, and a checker made by the factory is fed content and asked for its result.
 * Building a factory also replaces settings that existing checkers read, so the order of builds
 * and checks matters and the fixture holds a guard for them in each test. The tests compare
 * weights at each confidence, and cover partial loading, changed settings and divisors of zero.
 */
#include "ap/easy2/check_factory.h"
#include "ap/error.h"
#include "support/captured_log.h"
#include "support/memory_file_system.h"
#include "support/sample_database.h"
#include "support/scoped_settings.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ap::easy2 {
namespace {

using test::kHarmlessMail;
using test::kHarmlessPage;
using test::kPhishingMail;
using test::kPhishingPage;
using test::SampleDatabase;

// Indexed by level - 1, to go with AtLevel(), which the tests call with levels 1 to 3.
constexpr std::uint32_t kConfidenceByLevel[] = {kConfidenceSimple, kConfidenceMiddle, kConfidenceNeural};

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Rules that give the sample networks their two inputs from a single feature, each over a cap of 0.
std::string RulesWithCapsOfZero(int featureCount, int feature)
{
    // A rule belongs to a feature by its place, so there must be exactly one line per feature. For
    // 3 features and feature 1 the result is "1 0", "2 0 0", "1 0".
    std::string rules;
    for (int f = 0; f < featureCount; ++f)
        rules += f == feature ? "2 0 0\n" : "1 0\n";
    return rules;
}

class Checkers : public testing::Test
{
protected:
    static std::shared_ptr<const CheckFactoryI> Build(const SampleDatabase& database = {},
                                                      std::uint32_t flags = kAllParts)
    {
        // The database goes through the real container format, so dropping or replacing a file in
        // the sample acts as it would in a packed database.
        return MakeSimpleCheckFactory(std::make_shared<test::MemoryFile>(database.Pack()), flags);
    }

    template <class Checker>
    static CheckResult Judge(const std::shared_ptr<Checker>& checker, std::string_view text)
    {
        // Content adds up in the checker, so a second call on the same one judges both texts
        // together.
        checker->AddContent(text.data(), text.size());
        return checker->Check();
    }

    static CheckResult Judge(const std::shared_ptr<MailCheckerI>& checker, std::string_view text,
                             std::string_view plain, const std::string& url)
    {
        // The result of this first check is ignored. The last one covers the HTML, the URL and the
        // plain text, because the checker keeps what it was given before.
        Judge(checker, text);
        checker->AddUrl(url);
        return Judge(checker, plain);
    }

private:
    // A member, so that it is constructed before a test builds its first factory and destroyed
    // after the test body has ended.
    test::ScopedSettings m_restore;
};

TEST_F(Checkers, APageWeighsTheSameInAnyChunks)
{
    const auto factory = Build();
    for (const test::SamplePage& page : {kPhishingPage, test::kHarmlessPage}) {
        // A page at confidence 3, which is none of the named ones here, gets the simple weight. A
        // mail at 3 gets the neural one, as the test of the flags shows.
        const std::pair<std::uint32_t, float> weights[] = {{kConfidenceSimple, page.weights.simple},
                                                           {kConfidenceMiddle, page.weights.middle},
                                                           {kConfidenceNeural, page.weights.neural},
                                                           {3, page.weights.simple}};
        for (const auto& [confidence, weight] : weights) {
            SCOPED_TRACE(page.url + (" at confidence " + std::to_string(confidence)));
            EXPECT_FLOAT_EQ(Judge(factory->CreateWebChecker(page.url, confidence), page.html).weight, weight);

            const auto checker = factory->CreateWebChecker(page.url, confidence);
            // Single bytes split every tag, entity and word, so the parser has to carry its state
            // from chunk to chunk. The check after each byte must not end or alter that state.
            for (const char byte : page.html) {
                test::MemoryFile chunk({byte});
                checker->AddContent(chunk);
                checker->Check();
            }
            EXPECT_FLOAT_EQ(checker->Check().weight, weight);
        }
    }
}

TEST_F(Checkers, PagesOfOrganisationsAndPrivateNetworksAreNotAnalysed)
{
    const auto factory = Build();
    test::CapturedLog log;
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"http://www.examplebank.test/login", {}},
        {"http://172.16.0.1/login", {"BaseWebChecker: local ip, do not check"}},
    };
    for (const auto& [url, lines] : cases) {
        const CheckResult result =
            Judge(factory->CreateWebChecker(url, kConfidenceSimple), kPhishingPage.html);
        // Phishing content does not count on these hosts: the result is empty except for the stamp
        // of the database.
        EXPECT_EQ(std::tie(result.phishing, result.silent, result.weight, result.target, result.dbStamp),
                  std::tuple(false, false, 0, "", SampleDatabase::kStamp));
        EXPECT_EQ(log.Take(), lines);
    }
    EXPECT_EQ(
        Judge(factory->CreateWebChecker("http://172.40.0.1/", kConfidenceSimple), kPhishingPage.html).weight,
        136 * 1.5f);
}

TEST_F(Checkers, TextAfterTheLastTagCounts)
{
    const auto factory = Build();
    // No tag follows the text, so Check() itself has to take in what the parser still holds.
    // Without that, neither "password" here nor the sentence in the mail would add to the weight.
    EXPECT_EQ(Judge(factory->CreateWebChecker("", kConfidenceMiddle), "<p>Verify password.").weight,
              55 / 1.5f);
    EXPECT_EQ(Judge(factory->CreateMailChecker(kConfidenceSimple), "<p>Verify your account now.").weight,
              160 / 150.0f);
}

TEST_F(Checkers, AMailSumsThePagesOfItsParts)
{
    // With a threshold of -1, even the low weights of these short mails lie above it.
    const auto mail = Build(SampleDatabase().Configure("Settings::E2::Mail::Simple::FinalThreshold = -1;"))
                          ->CreateMailChecker(kConfidenceSimple);
    const std::string parcel = R"(<a href="http://parcelpost.test/">)";
    const std::string share = R"(<a href="http://parcelpost.test/share">)";
    const std::string bank = R"(<a href="http://examplebank.test/">)";
    EXPECT_EQ(Judge(mail, parcel + parcel + share).target, "Parcel Post 43");
    // One checker serves the whole test. A single link to the bank does not outweigh the three
    // parcel links that it already holds.
    EXPECT_EQ(Judge(mail, bank).target, "Parcel Post 43");
    // The content of an image counts towards the same sums as text. With this link and the next
    // one the bank has three, and the target changes.
    mail->AddImage(bank.data(), bank.size());
    EXPECT_EQ(Judge(mail, bank).target, "Example Bank 26");
}

TEST_F(Checkers, FlagsChooseWhatIsLoaded)
{
    // The bit 8 selects no part. The flags are judged before the file, or the null pointer would
    // be reported instead.
    EXPECT_EQ(test::Thrown<Error>([] { MakeSimpleCheckFactory(nullptr, 8); }),
              "Empty flags for creating CheckFactory");

    // The files of a part that is not selected may be absent, and the factory then returns null
    // for that part's checkers.
    const auto mailOnly = Build(SampleDatabase().Drop("wlex_db_w").Drop("web.neur"), kMailPart);
    EXPECT_FALSE(mailOnly->CreateWebChecker("", 0));
    // Nothing has been added to this mail, so 0.8 comes from the network alone.
    EXPECT_FLOAT_EQ(mailOnly->CreateMailChecker(3)->Check().weight, 0.8f)
        << "the neural scoring is the fallback";

    const auto webOnly = Build(SampleDatabase().Drop("lex_db_w").Drop("l2o"), kWebPart);
    EXPECT_TRUE(webOnly->CreateWebChecker("", 0));
    EXPECT_FALSE(webOnly->CreateMailChecker(0));
}

TEST_F(Checkers, TheUrlPatternsAreLoadedByTheSettingsOfTheirOwnDatabase)
{
    const auto weight = [](const SampleDatabase& database) {
        const auto mail = Build(database)->CreateMailChecker(kConfidenceMiddle);
        mail->AddUrl("http://myexamplebank.test/");
        return mail->Check().weight;
    };
    // The host is a bank's name with "my" in front, which counts only while inexact matches are
    // allowed. The setting comes in the same database as the patterns, so it has to be in force
    // before they are loaded.
    EXPECT_EQ(weight(SampleDatabase().Configure("URLSettings::DBLoader::ForceExactMatchingThreshold = 20;")),
              0);
    // The default database gives the match its weight again, so the threshold of the previous
    // build must not linger.
    EXPECT_FLOAT_EQ(weight({}), 1.11f);
}

TEST_F(Checkers, NewSettingsReachOlderCheckersExceptForTheWeightsOfAPage)
{
    auto factory = Build();
    const auto weighted = factory->CreateWebChecker(kPhishingPage.url, kConfidenceSimple);
    const auto neural = factory->CreateWebChecker(kPhishingPage.url, kConfidenceNeural);
    const auto mail = factory->CreateMailChecker(kConfidenceSimple);

    // This releases the first factory while its three checkers live on, so they must not depend on
    // it. The new cfg.txt replaces the old one as a whole, and keys that it leaves out lose their
    // earlier values.
    factory = Build(SampleDatabase().Replace("cfg.txt", "Settings::db_stamp = 2;"
                                                        "Settings::E2::Web::Simple::PHISH_URL_WEIGHT = 1;"
                                                        "Settings::E2::Web::Relaible::phish_thresh = 0.95;"
                                                        "Settings::E2::Mail::Simple::StageOneWeight = 10;"));

    // The checker of the page took its weights when it was created and still arrives at 272, but
    // the stamp is read at the check and is already 2.
    const CheckResult result = Judge(weighted, kPhishingPage.html);
    EXPECT_EQ(std::tie(result.weight, result.silent, result.dbStamp), std::tuple(272, false, 2));
    // The threshold is read at the check too, and 0.95 is more than the network gives this page.
    EXPECT_FALSE(Judge(neural, kPhishingPage.html).phishing);
    // The mail's sum of 160 is divided by the new StageOneWeight of 10.
    EXPECT_EQ(Judge(mail, kPhishingMail.html).weight, 16);

    // A checker created now uses the new weight of the URL, which halves the result from 272 to
    // 136.
    const CheckResult later =
        Judge(factory->CreateWebChecker(kPhishingPage.url, kConfidenceSimple), kPhishingPage.html);
    EXPECT_EQ(later.weight, 136);
    EXPECT_TRUE(later.silent) << "a key that the new file lacks returns to its default";
}

TEST_F(Checkers, ADivisorOfZeroOrATinyOneLeavesTheWeightFinite)
{
    // Harmless: the page lacks a remote form, and the mail a heavily imitating URL.
    constexpr int kWebRemoteForms = 37, kMailHeavyUrlWeight = 4;
    const std::string allZero = "Settings::E2::Web::Simple::NOPASSWORD_INPUT_PENALTY = 0;"
                                "Settings::E2::Web::Middle::NOPASSWORD_INPUT_PENALTY = 0;"
                                "Settings::E2::Mail::Simple::StageOneWeight = 0;"
                                "Settings::Relaible::FinalWeightDiv = 0;";
    // A float reaches about 3.4e38 and goes down to about 1.4e-45. So 1e-50 becomes 0 as a float,
    // while 1e-40 remains and 46 / 1e-40 = 4.6e41 overflows, to minus infinity if the penalty is
    // negative. As doubles these quotients are finite, so a test for infinity has to come after
    // the conversion to float.
    const struct
    {
        SampleDatabase database;
        // The weights expected at the three levels. A divisor belongs to one level, so its case
        // changes one number, and the neural 0.8 stays the same throughout.
        test::SampleWeights page;
        test::SampleWeights mail;
    } cases[] = {
        // A weight that would be divided stays as it was: 10 + 35 + 1.
        {SampleDatabase().Configure("Settings::E2::Web::Simple::NOPASSWORD_INPUT_PENALTY = 0;"),
         {46, kHarmlessPage.weights.middle, 0.8f},
         kHarmlessMail.weights},
        // As a float, which the page's weights are, this penalty is 0 too.
        {SampleDatabase().Configure("Settings::E2::Web::Simple::NOPASSWORD_INPUT_PENALTY = 1e-50;"),
         {46, kHarmlessPage.weights.middle, 0.8f},
         kHarmlessMail.weights},
        // A penalty that is tiny as a float overflows the quotient instead.
        {SampleDatabase().Configure("Settings::E2::Web::Simple::NOPASSWORD_INPUT_PENALTY = 1e-40;"),
         {46, kHarmlessPage.weights.middle, 0.8f},
         kHarmlessMail.weights},
        {SampleDatabase().Configure("Settings::E2::Web::Middle::NOPASSWORD_INPUT_PENALTY = 0;"),
         {kHarmlessPage.weights.simple, 46, 0.8f},
         kHarmlessMail.weights},
        {SampleDatabase().Configure("Settings::E2::Web::Middle::NOPASSWORD_INPUT_PENALTY = -1e-40;"),
         {kHarmlessPage.weights.simple, 46, 0.8f},
         kHarmlessMail.weights},
        // A quotient that is a term counts 0.
        {SampleDatabase().Configure("Settings::E2::Mail::Simple::StageOneWeight = 0;"),
         kHarmlessPage.weights,
         {0, kHarmlessMail.weights.middle, 0.8f}},
        // The quotient is finite as a double but not as the float that the weight is.
        {SampleDatabase().Configure("Settings::E2::Mail::Simple::StageOneWeight = 1e-40;"),
         kHarmlessPage.weights,
         {0, kHarmlessMail.weights.middle, 0.8f}},
        {SampleDatabase().Configure("Settings::E2::Mail::Simple::StageOneWeight = 1e-300;"),
         kHarmlessPage.weights,
         {0, kHarmlessMail.weights.middle, 0.8f}},
        {SampleDatabase().Configure("Settings::Relaible::FinalWeightDiv = 0;"),
         kHarmlessPage.weights,
         {kHarmlessMail.weights.simple, 0, 0.8f}},
        {SampleDatabase().Replace("web_rules.txt", RulesWithCapsOfZero(42, kWebRemoteForms)),
         kHarmlessPage.weights, kHarmlessMail.weights},
        {SampleDatabase().Replace("mail_rules.txt", RulesWithCapsOfZero(54, kMailHeavyUrlWeight)),
         kHarmlessPage.weights, kHarmlessMail.weights},
        {SampleDatabase()
             .Configure(allZero)
             .Replace("web_rules.txt", RulesWithCapsOfZero(42, kWebRemoteForms))
             .Replace("mail_rules.txt", RulesWithCapsOfZero(54, kMailHeavyUrlWeight)),
         {46, 46, 0.8f},
         {0, 0, 0.8f}},
    };
    for (const auto& c : cases) {
        // One factory per case, since the next build replaces the settings that this one's
        // checkers read.
        const auto factory = Build(c.database);
        for (std::uint32_t level = 1; level <= 3; ++level) {
            SCOPED_TRACE("case " + std::to_string(&c - cases) + " at level " + std::to_string(level));
            const std::uint32_t confidence = kConfidenceByLevel[level - 1];
            const CheckResult page =
                Judge(factory->CreateWebChecker(kHarmlessPage.url, confidence), kHarmlessPage.html);
            // An infinite or NaN weight fails this comparison too, because its distance from the
            // expected value is not within 1e-4.
            EXPECT_NEAR(page.weight, c.page.AtLevel(level), 1e-4);
            EXPECT_FALSE(page.phishing);
            const CheckResult mail = Judge(factory->CreateMailChecker(confidence), kHarmlessMail.html,
                                           kHarmlessMail.plain, kHarmlessMail.url);
            EXPECT_NEAR(mail.weight, c.mail.AtLevel(level), 1e-4);
            EXPECT_FALSE(mail.phishing);
        }
    }
}

TEST_F(Checkers, TheHarmlessExamplesPassAStarterDatabaseWhoseDivisorsAreZero)
{
    const std::filesystem::path data = BAITWATCH_SOURCE_DIR "/data";
    SampleDatabase starter;
    // The sample's files go first, so that none of them can stand in for one that the starter
    // database lacks. The zero divisors are set last, on the files just read.
    starter.files.clear();
    for (const auto& entry : std::filesystem::directory_iterator(data / "database"))
        starter.files[entry.path().filename()] = ReadFile(entry.path());
    starter.Configure("Settings::E2::Web::Simple::NOPASSWORD_INPUT_PENALTY = 0;"
                      "Settings::E2::Web::Middle::NOPASSWORD_INPUT_PENALTY = 0;"
                      "Settings::E2::Mail::Simple::StageOneWeight = 0;"
                      "Settings::Relaible::FinalWeightDiv = 0;");
    const auto factory = Build(starter);

    const std::string page = ReadFile(data / "examples/harmless-page.html");
    const std::string mail = ReadFile(data / "examples/harmless-mail.txt");
    for (std::uint32_t level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::uint32_t confidence = kConfidenceByLevel[level - 1];
        const CheckResult pageResult =
            Judge(factory->CreateWebChecker("https://site.test/", confidence), page);
        // Only finiteness and the verdict are checked, so the starter database can be retuned
        // without new numbers here, as long as its harmless examples still pass.
        EXPECT_TRUE(std::isfinite(pageResult.weight));
        EXPECT_FALSE(pageResult.phishing);
        const auto mailChecker = factory->CreateMailChecker(confidence);
        // The URL is added before the text, so the one check inside Judge() covers both.
        mailChecker->AddUrl("https://www.quillmoorbank.example/");
        const CheckResult mailResult = Judge(mailChecker, mail);
        EXPECT_TRUE(std::isfinite(mailResult.weight));
        EXPECT_FALSE(mailResult.phishing);
    }
}

} // namespace
} // namespace ap::easy2
