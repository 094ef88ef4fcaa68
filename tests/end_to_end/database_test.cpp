/*
 * Runs the loaded module against database files on disk and watches when it reads, replaces or
 * refuses them. The first request for a session or analyzer builds the engine, not the start;
 * later a new database comes in through settings or an updater notice. The tests tell which
 * database is in use by whether the sample phishing page is detected, and follow the path taken by
 * result codes and traced lines. Reading the trace empties it, so the order of the checks matters.
 */
#include "packing/squeezed_writer.h"
#include "support/hosted_module.h"
#include "velmar/records/statistics.h"
#include "velmar/records/updates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <latch>
#include <thread>

namespace {

using namespace anti_phishing_facade;
using namespace velmar;
using packing::SqueezedRecord;
using packing::SqueezeRecords;
using test::SampleDatabase;

struct Database : testing::Test, test::HostedModule
{
    // One under which the phishing page passes.
    static SampleDatabase Lenient()
    {
        // With these two sections replaced the sample phishing page is no longer detected, so a
        // false Detects() shows that this database, not the default one, is in use.
        return SampleDatabase()
            .Replace("pats_v5", "parcelpost:2B:test\n")
            .Replace("wlex_db_w", "parcel 10 43\n");
    }

    // Returns what the module's handler returns, so a failed reload shows in the result. A notice
    // that is passed over gives kOk as well.
    result_t Announce(std::u16string_view component,
                      std::initializer_list<std::pair<std::u16string_view, std::uint32_t>> files)
    {
        cUpdatedFileList list;
        list.component.Assign(component);
        for (const auto& [name, status] : files)
            list.files.Append({HostWideString(name), FileStatus{status}});
        return host.Task().Send(kUpdaterClass, pm_COMPONENT_PREINSTALLED, list);
    }

    // Status 2 brings a reload just as 1 does; 0 and 3 do not.
    result_t AnnounceDatabase() { return Announce(u"BWD", {{u"bases.sqz", 2}}); }

    std::uint32_t Updates()
    {
        cBwatchStatistics statistics;
        EXPECT_EQ(host.Task().GetStatistics(statistics), kOk);
        return statistics.databaseUpdates;
    }

    bool Detects() { return JudgePage(test::kPhishingPage).detected; }

    result_t TryAnalyzer()
    {
        const result_t result = ResultOf([&] { OpenAnalyzer(); });
        EXPECT_TRUE(std::filesystem::is_empty(host.TemporaryFolder()));
        return result;
    }

    // Whether a line since the last call ends so.
    bool Traced(std::string_view tail)
    {
        return std::ranges::any_of(TakeTrace(), [&](const auto& line) { return line.text.ends_with(tail); });
    }
};

TEST_F(Database, ConcurrentFirstRequestsBuildOneEngine)
{
    host.Hooks().traceLevel = uxa::kTraceNotice;
    Start();
    EXPECT_TRUE(Traced("SetSettings: successful"));

    // Holds the three threads until each has arrived, so that the requests meet while there is no
    // engine yet.
    std::latch ready(3);
    const auto request = [&](auto open) {
        return std::async(std::launch::async, [&ready, open] {
            ready.arrive_and_wait();
            open();
        });
    };
    // The array is complete, and so all three threads are started, before the first get(). Started
    // one at a time, the first would wait at the latch for ever.
    for (auto&& done : std::array{request([&] { OpenPage(kUnknownUrl); }), request([&] { OpenMail(); }),
                                  request([&] { OpenAnalyzer(); })})
        done.get();
    const test::TracedLine started{500, "CF\tBwX\tHeuristic AntiPhishing construction started..."};
    const auto trace = TakeTrace();
    EXPECT_EQ(std::ranges::count(trace, started), 1);
    EXPECT_EQ(std::ranges::count(trace, 300, &test::TracedLine::level), 0);
}

TEST_F(Database, NewSettingsServeNewSessionsAndLeaveOpenOnesAlone)
{
    Start();
    // This session keeps the database it was opened with, although its page is added only after
    // the settings have changed.
    const auto open = OpenPage(test::kPhishingPage.url);

    const test::TemporaryFolder folder;
    // The name holds a two-byte UTF-8 letter and printf conversions, so a path that is recoded
    // wrongly or used as a format would not lead to this file.
    const auto path = folder.Write("\xD0\xB1%s%n.sqz", packing::SqueezeDatabase(Lenient().Pack()));
    settings.databasePath.Assign(path.native(), CodePage::Host);
    EXPECT_EQ(host.Task().SetSettings(settings), kOk);
    EXPECT_FALSE(Detects());
    EXPECT_EQ(Updates(), 0u);

    const auto html = uxa::ByteRange::Of(test::kPhishingPage.html);
    Verdict verdict;
    EXPECT_EQ(open->AppendHtml(&html), kOk);
    EXPECT_EQ(open->GetVerdict(&verdict), kOk);
    EXPECT_TRUE(verdict.detected);
}

TEST_F(Database, OnlyANoticeOfItsOwnChangedFileReloadsIt)
{
    Start();
    EXPECT_TRUE(Detects());
    WriteDatabase(Lenient());

    // The file on disk has changed, but none of these notices counts: another component, another
    // file or a full path in place of the bare name, status 0 ahead of 1 for the same file, and
    // status 3.
    EXPECT_EQ(Announce(u"AV", {{u"bases.sqz", 1}}), kOk);
    EXPECT_EQ(Announce(u"BWD", {{u"other.sqz", 1}, {databasePath.u16string(), 1}}), kOk);
    EXPECT_EQ(Announce(u"BWD", {{u"bases.sqz", 0}, {u"bases.sqz", 1}}), kOk);
    EXPECT_EQ(Announce(u"BWD", {{u"bases.sqz", 3}}), kOk);
    EXPECT_TRUE(Detects());
    EXPECT_EQ(Updates(), 0u);

    EXPECT_EQ(Announce(u"BWD", {{u"other.sqz", 0}, {u"bases.sqz", 1}}), kOk);
    EXPECT_FALSE(Detects());
    WriteDatabase({});
    EXPECT_EQ(AnnounceDatabase(), kOk);
    EXPECT_TRUE(Detects());
    EXPECT_EQ(Updates(), 2u);
}

TEST_F(Database, AnUpdateIsTracedInOrder)
{
    Start();
    OpenAnalyzer();
    host.Hooks().traceLevel = 500;
    EXPECT_EQ(AnnounceDatabase(), kOk);
    auto trace = TakeTrace();
    std::erase_if(trace, [](const auto& line) { return !line.text.starts_with("CF\tBwX\t"); });
    EXPECT_EQ(trace, (std::vector<test::TracedLine>{
                         {500, "CF\tBwX\tMsgReceive: pm_COMPONENT_PREINSTALLED start"},
                         {500, "CF\tBwX\tCheck files list for bases.sqz"},
                         {500, "CF\tBwX\tFound! Need set settings"},
                         {500, "CF\tBwX\tSetSettingsHeuristicAntiphishing: start"},
                         {500, "CF\tBwX\tHeuristic AntiPhishing setting started..."},
                         {500, "CF\tBwX\tHeuristic AntiPhishing setting has successfully completed"},
                         {500, "CF\tBwX\tMsgReceive: pm_COMPONENT_PREINSTALLED end: No error"},
                     }));
}

TEST_F(Database, ABadUpdateLeavesTheEngineServing)
{
    Start();
    EXPECT_TRUE(Detects());

    // This database unpacks but lacks a section that the engine needs; the file after it cannot
    // even be unpacked. Both must leave the old engine in use.
    WriteDatabase(Lenient().Drop("tlds_v5"));
    EXPECT_EQ(AnnounceDatabase(), kUnexpected);
    EXPECT_TRUE(Traced("Exception: Heuristic AntiPhishing SetSettings has failed: 8000004B"));
    EXPECT_TRUE(Detects());

    WriteDatabaseFile("half a download");
    EXPECT_EQ(host.Task().SetSettings(settings), kUnexpected);
    EXPECT_TRUE(Traced("SetSettings exception: Setting heuristic engine has failed"));
    EXPECT_TRUE(Detects());
    EXPECT_EQ(Updates(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(host.TemporaryFolder()));
}

// A session asked for while the databases are reloaded waits for them. Waiting for it in the middle of the
// reload gives one that did not wait the time to end with the old ones.
TEST_F(Database, ASessionDuringAReloadWaitsForTheNewDatabases)
{
    Start();
    EXPECT_TRUE(Detects());
    WriteDatabase(Lenient());
    std::future<bool> during;
    const std::thread::id reloading = std::this_thread::get_id();
    host.Hooks().fail = [&](host::HostCall call) {
        // Only the first write of the reloading thread starts the session. The session's own
        // thread may come through this hook too, and must not start another.
        if (call == host::HostCall::WriteFile && std::this_thread::get_id() == reloading && !during.valid()) {
            during = std::async(std::launch::async, [&] { return Detects(); });
            // The reload stands still inside this call, so a session that ends within the 200 ms
            // did not wait for it.
            EXPECT_EQ(during.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
        }
        return false;
    };
    EXPECT_EQ(AnnounceDatabase(), kOk);
    ASSERT_TRUE(during.valid());
    EXPECT_FALSE(during.get());
    EXPECT_FALSE(Detects());
}

TEST_F(Database, ARejectedFirstDatabaseIsRefusedUntilSettingsOrAnUpdateCome)
{
    const std::function<result_t()> remedies[] = {[&] { return host.Task().SetSettings(settings); },
                                                  [&] { return AnnounceDatabase(); }};
    for (const auto& remedy : remedies) {
        WriteDatabase(SampleDatabase().Drop("tlds_v5"));
        Start();
        EXPECT_EQ(TryAnalyzer(), kUnspecifiedError);
        EXPECT_TRUE(Traced("CreateAnalyzer: exc: Heuristic AntiPhishing construction has failed: 8000004B"));

        // The file is good again, yet the next request is refused without a new try, since the
        // first rejection is remembered.
        WriteDatabase({});
        EXPECT_EQ(TryAnalyzer(), kUnspecifiedError);
        EXPECT_TRUE(Traced("construction has prohibited because the database is corrupted"));

        EXPECT_EQ(remedy(), kOk);
        EXPECT_TRUE(Detects());
        proxy.reset();
    }
}

TEST_F(Database, AFileThatYieldsNoSingleContainerIsTriedAgainAndLeavesNothing)
{
    Start();
    const std::string record = SqueezedRecord("a", SampleDatabase().Pack());
    for (const std::string& file : {SqueezeRecords(record + record), SqueezeRecords(SqueezedRecord("a", "")),
                                    SqueezeRecords(""), std::string("no squeezed file")}) {
        WriteDatabaseFile(file);
        EXPECT_EQ(TryAnalyzer(), kUnspecifiedError);
        EXPECT_TRUE(Traced("PrepareHeuristicDatabaseTo: Can't extract config file: " + databasePath.string() +
                           ", error: Bases corrupted"));
    }
    // Unlike a database that the engine rejects, a file that cannot be unpacked is not remembered
    // as corrupted, so a good one works at the next request, without new settings or a notice.
    WriteDatabase({});
    EXPECT_EQ(TryAnalyzer(), kOk);
}

TEST_F(Database, FactoriesRefuseBadArgumentsBeforeTheyReadIt)
{
    Start();
    // With the file gone, a factory that went on to the database would trace a failure, so the
    // empty trace below shows that the arguments are checked first.
    std::filesystem::remove(databasePath);
    const auto pages = Proxy<IHttpSessionFactory>();
    const auto mails = Proxy<IMailSessionFactory>();
    const auto analyzers = Proxy<IPlainUrlAnalyzerFactory>();
    constexpr auto kMode = AnalysisMode::Both;
    uxa::objptr_t<IHttpSession> page;
    EXPECT_EQ(pages->CreateSession(nullptr, 2, nullptr, kMode, page.put()), kInvalidArgument);
    EXPECT_EQ(pages->CreateSession(kUnknownUrl, 2, nullptr, kMode, nullptr), kInvalidArgument);
    EXPECT_EQ(mails->CreateMailAnalysisSession(2, nullptr, kMode, nullptr), kInvalidArgument);
    EXPECT_EQ(analyzers->CreateAnalyzer(nullptr, kMode, nullptr), kInvalidArgument);
    EXPECT_TRUE(TakeTrace().empty());

    WriteDatabase({});
    page = OpenPage(kUnknownUrl);
    IHttpSession* taken = page.get();
    // An output pointer that already holds an object is refused and left alone; overwriting it
    // would lose the reference.
    EXPECT_EQ(pages->CreateSession(kUnknownUrl, 2, nullptr, kMode, &taken), kInvalidArgument);
    EXPECT_EQ(taken, page.get());

    EXPECT_THROW(OpenPage(kUnknownUrl, nullptr, kMode, 4), HostError);
    // The code is 8000004B printed as a signed decimal: 75 - 2147483648 = -2147483573.
    EXPECT_TRUE(Traced("CF\tBwX\tCreate Http Heuristic Session fail: -2147483573"));
    EXPECT_THROW(OpenMail(nullptr, kMode, 0), HostError);
    EXPECT_TRUE(Traced("CF\tBwX\tCreate Mail Heuristic Session fail: -2147483573"));
}

} // namespace
