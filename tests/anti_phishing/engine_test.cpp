/*
 * Drives the anti-phishing engine through its interfaces with sample databases, pages and mails,
 * and checks the verdicts, result codes and trace lines that come back. The fixture builds an
 * engine on a fake locator; a test then loads a packed database from a temporary file, opens
 * sessions, feeds them content and asks them for a verdict. Sessions need a loaded database and
 * judge by the one that was current when they were opened. TakeLines empties the tracer, so a test
 * has to take the lines of one step before it checks the next.
 */
#include "anti_phishing/anti_phishing.h"
#include "packing/fields.h"
#include "support/fake_stream.h"
#include "support/picture.h"
#include "support/sample_database.h"
#include "support/scoped_settings.h"
#include "support/temporary_folder.h"

#include <thread>

namespace anti_phishing {
namespace {

using namespace sessional_analysis;
using namespace uxa::results;
using test::kPhishingMail;
using test::kPhishingPage;
using test::SampleDatabase;
using uxa::objptr_t;
using Lines = std::vector<test::TracedLine>;

const std::string kPrefix = "CF\tanti_phishing\t";
const std::string kTag = kPrefix + "heurap: ";

// The same picture in three formats, so that a mail session has to take a PNG, a GIF and a JPEG.
std::vector<std::string> Images()
{
    test::Picture box(40, 30);
    box.Fill(8, 8, 24, 14);
    return {box.Png(), box.Gif(), box.Jpeg()};
}

// Session numbers run on through the process, so a test cannot know its first one.
int NumberOfSession(const test::TracedLine& line)
{
    // stoi stops at the first character that is not a digit, so the tab behind the number ends it:
    // "mail session 12\tGetVerdict" gives 12.
    return std::stoi(line.text.substr((kTag + "mail session ").size()));
}

// The container with one bit of a file's data changed, under an outer checksum that fits again.
std::string WithDamagedFile(std::string container, const std::string& name)
{
    // The checksum takes up the four bytes 7 to 10 and covers everything from byte 11 to the end,
    // so it does not cover itself.
    constexpr std::size_t kChecksumAt = 7, kCoveredFrom = 11;
    std::string recordEnd;
    // The name is searched for with its two-byte length in front, because a bare name can also
    // match the tail of a longer one: "lex_db_w" ends "wlex_db_w", but the lengths 8 and 9 differ.
    // The file's data follows the name directly. The container has to hold a file of that name.
    packing::Append<std::uint16_t>(recordEnd, name.size());
    recordEnd += name;
    container.at(container.find(recordEnd) + recordEnd.size()) ^= 1;

    std::string checksum;
    // The sum is taken after the bit was flipped, so the container as a whole is accepted and
    // loading gets as far as the check of the single file.
    packing::Append<std::uint32_t>(checksum, packing::Crc32(container.substr(kCoveredFrom)));
    return container.replace(kChecksumAt, checksum.size(), checksum);
}

// Derives from the info structure so that one object can receive the answers of both getters. The
// verdict starts with 9 in both fields, a value no successful call is expected to give, so a
// verdict that was left unwritten can be told from a real one.
struct Outcome : HeuristicVerdictInfo
{
    Verdict verdict{9, 9};
};

// Serves page and mail sessions alike, since both have the two getters. The checks are EXPECT and
// not ASSERT, because ASSERT leaves the function without a value and this one has to return its
// outcome.
template <class Session>
Outcome Ask(const objptr_t<Session>& session)
{
    Outcome outcome;
    EXPECT_EQ(session->GetVerdict(&outcome.verdict), kOk);
    EXPECT_EQ(session->GetHeuristicVerdictInfo(&outcome), kOk);
    return outcome;
}

// Ties the expected fields to the level and the kind of sample. Confidence falls as the level
// rises: 2 at level 1, 1 at level 2 and 0 at level 3. A harmless sample is silent at levels 1 and
// 2 but not at 3, and a detection is silent at none of them. The stamp is expected in both cases,
// the target only with a detection.
void ExpectOutcome(const Outcome& outcome, std::uint32_t level, const test::SampleWeights& weights,
                   bool phishing)
{
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(outcome.verdict.phishingDetected, phishing);
    EXPECT_EQ(outcome.verdict.confirmedVerdict, 0);
    // The networks call only a detection silent.
    EXPECT_EQ(outcome.silent, !phishing && level != 3);
    EXPECT_EQ(outcome.confidence, 3 - level);
    EXPECT_NEAR(outcome.weight, weights.AtLevel(level), 1e-4);
    EXPECT_EQ(outcome.target.view(), phishing ? SampleDatabase::kTarget : "");
    EXPECT_EQ(outcome.dbstamp, SampleDatabase::kStamp);
}

// Holds one engine through four of its interfaces. No other pointer to it remains after SetUp, so
// a test destroys the engine by clearing all four.
class Engine : public testing::Test
{
protected:
    void SetUp() override
    {
        objptr_t<AntiPhishingObject> engine;
        ASSERT_EQ(AntiPhishingObject::CreateInstance(&locator, engine.put()), kOk);
        ASSERT_EQ(engine->FinalConstruct(), kOk);
        const objptr_t<IConstruct> primary = engine;
        Query(*primary, 0x150EED63, construct);
        Query(*primary, 0x02EB6E53, settings);
        Query(*primary, 0x323F12F1, mails);
        Query(*primary, 0x5AAB4352, pages);
        // From here on only error lines are kept, which is why most tests can expect an empty
        // trace. Tests that look at the detail lines raise the level again.
        locator.tracer.maxLevel = uxa::kTraceError;
    }

    // The answer goes to a reference parameter because ASSERT can be used only in a function that
    // returns void. A failed ASSERT leaves just this function, not its caller.
    template <class I>
    static void Query(uxa::IObject& object, uxa::iid_t iid, objptr_t<I>& answer)
    {
        ASSERT_EQ(object.QueryInterface(iid, reinterpret_cast<void**>(answer.put())), kOk);
    }

    // The engine reads its database from a path, so the bytes go to a file first. Callers on
    // different threads must pass different file names, or one would write over the file that the
    // other is loading.
    result_t LoadContainer(std::string_view container, const char* fileName = "database")
    {
        const uxa::wstring_t path(m_folder.Write(fileName, container).u16string());
        return construct->Construct(&path);
    }

    void Load(const SampleDatabase& database = {}) { ASSERT_EQ(LoadContainer(database.Pack()), kOk); }

    // Feeds the page in two chunks, the first of 25 characters, so the verdict also depends on the
    // session joining text from several calls. The page must have at least 25 characters,
    // otherwise substr throws.
    objptr_t<IHttpSession> Open(const test::SamplePage& page, std::uint32_t level)
    {
        objptr_t<IHttpSession> session;
        EXPECT_EQ(pages->CreateSession(level, page.url, session.put()), kOk);
        for (const std::string_view chunk : {page.html.substr(0, 25), page.html.substr(25)}) {
            const auto range = uxa::ByteRange::Of(chunk);
            EXPECT_EQ(session->AddHtmlText(&range), kOk);
        }
        return session;
    }

    // Gives the session each kind of content a mail can have: both texts, the three pictures and a
    // link. The calls are checked here, so a test that opens a mail needs to look only at the
    // verdict.
    objptr_t<IMailSession> Open(const test::SampleMail& mail, std::uint32_t level)
    {
        objptr_t<IMailSession> session;
        EXPECT_EQ(mails->CreateSession(level, session.put()), kOk);
        for (const std::string_view part : {mail.html, mail.plain}) {
            test::FakeStream stream(part);
            EXPECT_EQ(session->AddText(&stream), kOk);
        }
        for (const std::string& image : m_images) {
            test::FakeStream stream(image);
            EXPECT_EQ(session->AddImage(&stream), kOk);
            // A moved position shows that the picture was really read and not just accepted.
            EXPECT_GT(stream.position, 0u);
        }
        // The harmless mail is recognised by its address, so callers must pass the sample itself
        // and not a copy. The flag starts as the opposite of what is expected: for the harmless
        // mail it goes in as false and has to come back as true, so a call that does not write it
        // fails the test.
        const bool expected = &mail == &test::kHarmlessMail;
        bool isOrganisation = !expected;
        EXPECT_EQ(session->AddUrl(mail.url, &isOrganisation), kOk);
        EXPECT_EQ(isOrganisation, expected);
        return session;
    }

    // Declared before the interface pointers and therefore destroyed after them, because the
    // engine still needs the locator's allocator when its last reference goes.
    test::FakeLocator locator;
    objptr_t<IConstruct> construct;
    objptr_t<ISettings> settings;
    objptr_t<IMailSessionFactory> mails;
    objptr_t<IHttpSessionFactory> pages;

private:
    test::ScopedSettings m_restore;
    test::TemporaryFolder m_folder;
    const std::vector<std::string> m_images = Images();
};

TEST_F(Engine, JudgesPagesAndMailsAtEachLevel)
{
    Load();
    for (const std::uint32_t level : {1, 2, 3}) {
        ExpectOutcome(Ask(Open(kPhishingPage, level)), level, kPhishingPage.weights, true);
        ExpectOutcome(Ask(Open(test::kHarmlessPage, level)), level, test::kHarmlessPage.weights, false);
        ExpectOutcome(Ask(Open(kPhishingMail, level)), level, kPhishingMail.weights, true);
        ExpectOutcome(Ask(Open(test::kHarmlessMail, level)), level, test::kHarmlessMail.weights, false);
    }
    EXPECT_EQ(locator.tracer.TakeLines(), Lines{});
}

// The configuration file is optional: loading succeeds without it and phishing is still found.
// What changes is that the stamp is 0 and the detection is silent at every level, whereas with a
// configuration it is silent at none.
TEST_F(Engine, WithoutAConfigurationEveryDetectionIsSilent)
{
    Load(SampleDatabase().Drop("cfg.txt"));
    for (const std::uint32_t level : {1, 2, 3}) {
        for (const Outcome& outcome : {Ask(Open(kPhishingPage, level)), Ask(Open(kPhishingMail, level))})
            EXPECT_EQ(std::tie(outcome.verdict.phishingDetected, outcome.silent, outcome.dbstamp),
                      std::tuple(1, true, 0));
    }
}

TEST_F(Engine, RefusesBadArgumentsWithoutATraceLine)
{
    objptr_t<IHttpSession> page;
    objptr_t<IMailSession> mail;
    const uxa::wstring_t noPath;
    // No database is loaded yet, but null arguments are still answered with kInvalidArgument, so
    // they are checked before readiness. Calls with complete arguments get kNotReady.
    EXPECT_EQ(settings->SetSettings(nullptr), kInvalidArgument);
    EXPECT_EQ(settings->SetSettings(&noPath), kInvalidArgument);
    EXPECT_EQ(settings->GetSettings(), kNotSupported);
    EXPECT_EQ(pages->CreateSession(1, "url", nullptr), kInvalidArgument);
    EXPECT_EQ(pages->CreateSession(1, nullptr, page.put()), kInvalidArgument);
    EXPECT_EQ(mails->CreateSession(1, nullptr), kInvalidArgument);
    EXPECT_EQ(pages->CreateSession(0, "url", page.put()), kNotReady);
    EXPECT_EQ(mails->CreateSession(0, mail.put()), kNotReady);

    Load();
    // The pointer returned by Open is gone at the end of the statement; the queried one has its
    // own reference and keeps the session alive.
    Query(*Open(kPhishingPage, 1), 0x975FB38D, page);
    Query(*Open(kPhishingMail, 1), 0x5114D421, mail);
    static constexpr std::uint8_t kBytes[] = "<p>";
    // The second range ends before it begins and the third has an end but no beginning; both are
    // invalid. The empty range is well formed and gets kFalse instead.
    const uxa::ByteRange empty, reversed{kBytes + 1, kBytes}, onlyAnEnd{nullptr, kBytes + 1};
    bool untouched = true;
    EXPECT_EQ(page->AddHtmlText(&empty), kFalse);
    EXPECT_EQ(mail->SetObjectOrigin(nullptr), kOk);
    for (const result_t result :
         {page->AddHtmlText(nullptr), page->AddHtmlText(&reversed), page->AddHtmlText(&onlyAnEnd),
          page->GetVerdict(nullptr), page->GetHeuristicVerdictInfo(nullptr), mail->AddText(nullptr),
          mail->AddImage(nullptr), mail->AddUrl(nullptr, &untouched), mail->AddUrl("", &untouched),
          mail->AddUrl("url", nullptr)})
        EXPECT_EQ(result, kInvalidArgument);
    // AddUrl has to refuse a missing or empty address before it writes its answer.
    EXPECT_TRUE(untouched);
    // The refused calls must not have changed the session: the page still gives the same weight
    // and target as one that was fed normally.
    ExpectOutcome(Ask(page), 1, kPhishingPage.weights, true);
    EXPECT_EQ(locator.tracer.TakeLines(), Lines{});
}

TEST_F(Engine, TracesItsWork)
{
    locator.tracer.maxLevel = uxa::kTraceDetail;
    Load();
    EXPECT_EQ(locator.tracer.TakeLines(),
              (Lines{{700, kTag + "CreateCheckerFactory: Starting to create heuristic checker factory..."},
                     {700, kPrefix + "l2o: loaded 1 logos"},
                     {700, kPrefix + "4 lines loaded during lex load"},
                     {700, kPrefix + "3 lines loaded during lex load"},
                     {700, kTag + "CreateCheckerFactory: Heuristic checker factory has been created"}}));

    // The quiet session is opened first and asked first. Its GetVerdict writes no line, so the
    // first line taken below comes from its GetHeuristicVerdictInfo and gives the number from
    // which both names are built.
    const auto silent = Open(test::kHarmlessMail, 2);
    objptr_t<IHttpSession> refused;
    // A refused session must not use up a number. The page opened after it is therefore expected
    // at number + 1 and not at number + 2.
    pages->CreateSession(4, "takes no number", refused.put());
    const auto loud = Open(kPhishingPage, 3);
    // Drops the lines written while the sessions were opened, so that only those of the getters
    // are compared.
    locator.tracer.TakeLines();

    Ask(silent);
    Ask(loud);
    const Lines lines = locator.tracer.TakeLines();
    const int number = NumberOfSession(lines.at(0));
    const std::string mail = kTag + "mail session " + std::to_string(number) + '\t';
    const std::string page = kTag + "http session " + std::to_string(number + 1) + '\t';
    EXPECT_EQ(lines,
              (Lines{{700, mail + "GetHeuristicVerdictInfo: protection level: 2 "},
                     {700, page + "GetVerdict: protection level: 3 "
                                  "Verdict { phishingDetected = 1, confirmedVerdict = 0 }"},
                     {700, page + "GetHeuristicVerdictInfo: protection level: 3 Heuristic {, confidence = 0, "
                                  "weight = 0.900000, target = Example Bank 26, dbstamp = 20240131 }"}}));
}

TEST_F(Engine, AFailureIsACodeAndOneLine)
{
    // The file can be read, so loading succeeds, but a layer of two neurons is followed by a
    // neuron with three weights. This comes to light only when a verdict is calculated, and gives
    // the "2 != 3" in the message below.
    Load(SampleDatabase().Replace("mail.neur", "1  2  4 0 0 0 0  4 0 0 0 0  1  3 0 0 0"));
    objptr_t<IHttpSession> page;
    objptr_t<IMailSession> mail;
    EXPECT_EQ(pages->CreateSession(4, "url", page.put()), kUnspecifiedError);
    // The largest 32-bit value shows that the level is traced as an unsigned number, 4294967295
    // and not -1.
    EXPECT_EQ(mails->CreateSession(0xFFFFFFFF, mail.put()), kUnspecifiedError);
    const std::string badLevel = "GetConfidence: unexpected protection level value - ";
    EXPECT_EQ(locator.tracer.TakeLines(),
              (Lines{{300, kTag + "CreateSession (HTTP): " + badLevel + "4"},
                     {300, kTag + "CreateSession (Mail): " + badLevel + "4294967295"}}));

    mail = Open(kPhishingMail, 3);
    test::FakeStream broken("GIF89a");
    broken.failing = "Read";
    Outcome outcome;
    outcome.target = "as it was";
    // The calls in a braced list run from left to right and are all made before the first check,
    // so the four trace lines have a fixed order.
    for (const result_t result :
         {mail->AddText(&broken), mail->AddImage(&broken), mail->GetVerdict(&outcome.verdict),
          mail->GetHeuristicVerdictInfo(&outcome)})
        EXPECT_EQ(result, kUnspecifiedError);
    // A failing getter leaves its output alone: the 9 and the target set above are both still
    // there.
    EXPECT_EQ(outcome.verdict.phishingDetected, 9);
    EXPECT_EQ(outcome.target.view(), "as it was");

    const Lines lines = locator.tracer.TakeLines();
    const std::string name = kTag + "mail session " + std::to_string(NumberOfSession(lines.at(0))) + '\t';
    const std::string misfit =
        "SimplePerceptron::calc input size different from upper layer neuron input size: 2 != 3";
    EXPECT_EQ(lines,
              (Lines{{300, name + "AddText: ReadableFileStream::file_read: failed to read from stream"},
                     {300, name + "AddImage: ImageLoadStream::read: failed to read from stream"},
                     {300, name + "GetVerdict: " + misfit},
                     {300, name + "GetHeuristicVerdictInfo: " + misfit}}));
}

TEST_F(Engine, ARejectedDatabaseLeavesThePreviousOneAndItsSettingsServing)
{
    // The new database differs from the first in the organisation's name, the stamp and a weight.
    // If any of these took effect although the container was refused, the target, dbstamp or
    // weight checked at the end of the loop would change.
    const auto update = [] {
        return SampleDatabase()
            .Replace("orgs_db.txt", "26 1 Renamed\n\n")
            .Configure("Settings::db_stamp = 1; Settings::E2::Web::Simple::PHISH_URL_WEIGHT = 9;");
    };
    const auto without = [&](const char* name) { return update().Drop(name).Pack(); };
    const auto with = [&](const char* name, const char* content) {
        return update().Replace(name, content).Pack();
    };
    const std::string whole = update().Pack();
    const std::string noStream = "null readable for tell";
    const std::string pastTheEnd = "FileBufferedReaderImpl::Read(): invalid position to start reading";

    std::vector<std::pair<std::string, std::string>> cases = {
        {"", pastTheEnd},
        {whole.substr(0, whole.size() - 1), pastTheEnd},
        {whole.substr(0, whole.size() - 1) + '?', "Control summ is invalid"},
        {update().Configure("Settings::Test::i = \"1\";").Pack(),
         "boost::bad_get: failed value get using boost::get"},
        {without("tlds_v5"), noStream},
        {with("tlds_v5", "test\nco m\n"), "Error parsing tlds_v5 on line 2 at 2 ' m'"},
        {without("pats_v5"), noStream},
        {with("pats_v5", "bank:1A:test!\n"), "Error parsing pats_v5 on line 1 at 12 '!'"},
        {without("orgs_db.txt"), "Failed to load orgs db - null file"},
        {without("share_links.txt"), noStream},
        {without("neurobase.neur"), noStream},
        {with("neurobase.neur", "21"), "invalid neural network depth"},
        {without("l2o"), noStream},
        {without("sums_db"), "SumsDB: nulled readable interface"},
        {without("lex_db_w"), "null readable file"},
        {without("mail_rules.txt"), noStream},
        {with("mail_rules.txt", "0"), "VectorRules: invalid size of rule"},
        {without("mail.neur"), noStream},
        {with("mail.neur", "1 1 2 0 0"), "Neuron::load invalid amount of weights"},
        {without("wlex_db_w"), "null readable file"},
        {without("web_rules.txt"), noStream},
        {with("web_rules.txt", "1 1"), "VectorRules: unexpected end of file"},
        {without("web.neur"), noStream},
        {with("web.neur", "1 0"), "Layer::load layer without neurons"},
    };
    // Adds a case for each file of the sample, so a file added there is covered without a change
    // here. The names can be used with the changed container because that one replaces files but
    // drops none.
    for (const SampleDatabase database; const auto& [name, content] : database.files)
        cases.emplace_back(WithDamagedFile(whole, name), "Failed to create ReadableFile crc error");

    const std::string lead = kTag + "SetSettings: ";
    Load();
    // The database is loaded once, before the loop, so the page is judged by the first one after
    // any number of refused updates.
    for (const auto& [container, message] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(LoadContainer(container), kUnspecifiedError);
        EXPECT_EQ(locator.tracer.TakeLines(), (Lines{{300, lead + message}}));
        ExpectOutcome(Ask(Open(kPhishingPage, 1)), 1, kPhishingPage.weights, true);
    }
}

TEST_F(Engine, AnOpenSessionKeepsItsDatabasesAndOutlivesTheEngine)
{
    Load();
    const auto page = Open(kPhishingPage, 1);
    const auto mail = Open(kPhishingMail, 1);
    Load(SampleDatabase().Replace("orgs_db.txt", "26 1 Renamed\n\n"));
    // The target is the organisation's name followed by its number, so the entry "26 1 Renamed"
    // reads "Renamed 26". Only sessions opened after the second load see it.
    EXPECT_EQ(Ask(Open(kPhishingPage, 1)).target.view(), "Renamed 26");

    construct = nullptr, settings = nullptr, mails = nullptr, pages = nullptr;
    // All memory taken from the locator's allocator is back although two sessions are still open,
    // so they do not keep the engine itself alive.
    EXPECT_EQ(locator.allocator.liveBlocks, 0);
    ExpectOutcome(Ask(page), 1, kPhishingPage.weights, true);
    ExpectOutcome(Ask(mail), 1, kPhishingMail.weights, true);
}

// The log is shared by all engines in the process. The newer engine takes it over when it is
// constructed and is dropped at once without a database, yet the lines of the older engine's
// sessions go to the newer tracer.
TEST_F(Engine, TheNewestEngineTakesTheLogUntilAllEnginesAndSessionsAreGone)
{
    Load();
    test::FakeLocator newer;
    {
        objptr_t<AntiPhishingObject> engine;
        ASSERT_EQ(AntiPhishingObject::CreateInstance(&newer, engine.put()), kOk);
        ASSERT_EQ(engine->FinalConstruct(), kOk);
    }
    objptr_t<IHttpSession> page;
    EXPECT_EQ(pages->CreateSession(1, "http://10.0.0.1/", page.put()), kOk);
    EXPECT_EQ(newer.tracer.TakeLines(), (Lines{{700, kPrefix + "BaseWebChecker: local ip, do not check"}}));

    EXPECT_EQ(pages->CreateSession(1, "http://blog.invalid/", page.put()), kOk);
    // Now the session is the only thing left that can hold the log, and its lines must still
    // arrive.
    construct = nullptr, settings = nullptr, mails = nullptr, pages = nullptr;
    Verdict verdict;
    EXPECT_EQ(page->GetVerdict(&verdict), kOk);
    EXPECT_EQ(newer.tracer.TakeLines(),
              (Lines{{700, kPrefix + "org_make_result"}, {700, kPrefix + "tmp weight 0"}}));

    page = nullptr;
    // The last session gives up the tracer. The local tracer is destroyed at the end of the test,
    // so nothing may still refer to it.
    EXPECT_EQ(newer.tracer.References(), 0u);
}

TEST_F(Engine, SessionsRunWhileTwoThreadsRebuild)
{
    // The versions differ only in the organisation's name and the stamp, which carry the same
    // number. The weights stay equal, so the judging threads can check them whichever version they
    // meet.
    const auto version = [](const std::string& number) {
        return SampleDatabase()
            .Replace("orgs_db.txt", "26 1 Bank " + number + "\n\n")
            .Configure("Settings::db_stamp = " + number + ';');
    };
    Load(version("1"));
    locator.tracer.maxLevel = uxa::kTraceDetail;

    std::atomic<int> rebuilding = 2;
    const auto rebuild = [&](const char* number) {
        const std::string container = version(number).Pack();
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(LoadContainer(container, number), kOk);
        --rebuilding;
    };
    const auto judge = [&](std::uint32_t level) {
        // The body comes first, so each thread judges at least once even if both rebuilding
        // threads have already finished.
        do {
            EXPECT_NEAR(Ask(Open(kPhishingPage, level)).weight, kPhishingPage.weights.AtLevel(level), 1e-4);
            EXPECT_NEAR(Ask(Open(kPhishingMail, level)).weight, kPhishingMail.weights.AtLevel(level), 1e-4);
        } while (rebuilding > 0);
    };
    {
        // The threads join when the array goes out of scope, so the last check runs after all
        // loads are complete.
        const std::jthread threads[] = {std::jthread(judge, 1), std::jthread(judge, 2),
                                        std::jthread(judge, 3), std::jthread(rebuild, "1"),
                                        std::jthread(rebuild, "2")};
    }

    const Outcome last = Ask(Open(kPhishingPage, 1));
    // Either version may have been loaded last, but name and stamp must come from the same one:
    // stamp 2 requires "Bank 2 26".
    EXPECT_EQ(last.target.view(), "Bank " + std::to_string(last.dbstamp) + " 26");
}

} // namespace
} // namespace anti_phishing
