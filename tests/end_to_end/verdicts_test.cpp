/*
 * Checks the verdicts on pages, mails and plain URLs, and the records that detections send to the
 * cloud. A test starts the hosted module on a sample database, opens sessions through the
 * fixture's helpers and compares verdicts, records and trace lines with expected ones. The cloud's
 * manner decides whether answers come promptly, within the send or on demand, which forces orders
 * of events that would otherwise be left to chance. Settings and request fields must be changed
 * before the call that hands them over. Taking the statistics or the trace empties it, so a check
 * sees what came since the last one.
 */
#include "support/fake_cloud.h"
#include "support/fake_stream.h"
#include "support/hosted_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <future>

namespace {

using namespace anti_phishing_facade;
using namespace uxa::results;
using test::kHarmlessMail;
using test::kHarmlessPage;
using test::kPhishingMail;
using test::kPhishingPage;
using test::SampleDatabase;
using Manner = host::CloudService::Manner;
using Lines = std::vector<test::TracedLine>;

constexpr Verdict kClean;
constexpr Verdict kByFilter(DetectSource::Deterministic);
constexpr Verdict kByEngine(DetectSource::Heuristic);
constexpr Verdict kByCloud(DetectSource::Cloud);
constexpr Verdict kUntouched(DetectSource::None); // no session gives this one
// Neither the engine nor the cloud has a say in this mode, but the filter still does.
constexpr AnalysisMode kFilterOnly{0};

struct Verdicts : testing::Test, test::HostedModule
{
    // So that a needless wait for the cloud cannot end in a verdict that happens to be right.
    Verdicts() { settings.cloudTimeoutMs = UINT32_MAX; }

    // The pack is empty for a page or a mail and holds the URL for an analyzer. Starting from
    // kUntouched exposes a session that reports success without writing a verdict.
    static Verdict VerdictOf(const auto& session, auto... url)
    {
        Verdict verdict = kUntouched;
        EXPECT_EQ(session->GetVerdict(url..., &verdict), kOk);
        return verdict;
    }

    static void Append(const uxa::objptr_t<IHttpSession>& page, std::string_view html,
                       std::size_t chunkSize = 64)
    {
        // The last chunk may be shorter, and an empty html makes no call at all. A chunk size of 0
        // would never end.
        for (std::size_t done = 0; done < html.size(); done += chunkSize) {
            const auto chunk = uxa::ByteRange::Of(html.substr(done, chunkSize));
            EXPECT_EQ(page->AppendHtml(&chunk), kOk);
        }
    }

    // Takes a page the whole way. The end of data sends the record of an engine's detection and
    // must succeed, so a refused record fails here.
    Verdict Page(const char* url, std::string_view html, AnalysisMode mode = AnalysisMode::Both,
                 std::size_t chunkSize = 64)
    {
        const auto page = OpenPage(url, &pageRequest, mode);
        Append(page, html, chunkSize);
        EXPECT_EQ(page->EndOfData(), kOk);
        return VerdictOf(page);
    }

    // The two texts come in by different ways: the one without a charset is read straight from the
    // stream, the other is converted first. No verdict is asked for, so that a test can add more
    // parts.
    uxa::objptr_t<IMailSession> Mail(const test::SampleMail& sample, AnalysisMode mode = AnalysisMode::Both)
    {
        auto mail = OpenMail(&mailRequest, mode);
        EXPECT_EQ(mail->AddText(nullptr, host.CreateStream(sample.html).get()), kOk);
        EXPECT_EQ(mail->AddText("us-ascii", host.CreateStream(sample.plain).get()), kOk);
        EXPECT_EQ(mail->AddImage(host.CreateStream("no image").get()), kOk);
        EXPECT_EQ(mail->AddUrl(sample.url), kOk);
        return mail;
    }

    Verdict Url(const char* url, AnalysisMode mode = AnalysisMode::Both)
    {
        return VerdictOf(OpenAnalyzer(&urlRequest, mode), url);
    }

    // The cache learns from any look-up.
    void CacheCloudAnswer() { EXPECT_EQ(Url(kCloudPhishingUrl), kByCloud); }

    // Held answers do not keep the cloud from being idle, so this returns while some are still
    // held. Without the wait, a record caused by a prompt answer could be missed.
    host::CloudStatistics Statistics()
    {
        cloud.WaitUntilIdle();
        return cloud.TakeStatistics();
    }

    static void ExpectThisProgram(const auto& record)
    {
        // The requests carry this process's own pid, so the record must describe the running test
        // program. Its file name may have a path in front, and of the hash just the length is
        // checked.
        const auto program = std::filesystem::read_symlink("/proc/self/exe");
        EXPECT_EQ(record.hostIp.view(), "192.0.2.1");
        EXPECT_TRUE(record.application.fileName.view().ends_with(program.filename().u16string()));
        EXPECT_EQ(record.application.fileSize, std::filesystem::file_size(program));
        EXPECT_EQ(record.application.fileHash.size(), 16u);
    }

    static void ExpectDetection(const auto& record, float weight)
    {
        ExpectThisProgram(record);
        EXPECT_EQ(record.dbStamp, SampleDatabase::kStamp);
        EXPECT_EQ(record.target.view(), SampleDatabase::kTarget);
        EXPECT_NEAR(record.weight, weight, 0.001);
        EXPECT_FALSE(record.silent);
        EXPECT_EQ(record.confidence, 1);
    }

    host::CloudService& cloud = host.Cloud();
    // Must stay above the requests, which take it over when they are built.
    const std::uint32_t pid = getpid();
    HttpRequestInfo pageRequest{"http://referer.invalid/", {}, "192.0.2.1", 0, pid};
    MailRequestInfo mailRequest{"192.0.2.1", 0, pid};
    // Unknown makes the analyzer wait for the cloud, which a Web client does not do.
    PlainUrlRequestInfo urlRequest{"http://referer.invalid/", "192.0.2.1", 0, ClientType::Unknown, pid};
};

TEST_F(Verdicts, TheModeChoosesAmongTheSources)
{
    // A row gives the verdicts on phishing content and on the cloud's URL; the filter's URL is
    // detected in each of them. Mode Cloud, for example, calls the phishing page clean but
    // kCloudPhishingUrl kByCloud, and the unknown mode 7 behaves like 0.
    const struct
    {
        AnalysisMode mode;
        Verdict engine;
        Verdict cloud;
    } modes[] = {
        {kFilterOnly, kClean, kClean},           {AnalysisMode::Heuristic, kByEngine, kClean},
        {AnalysisMode::Cloud, kClean, kByCloud}, {AnalysisMode::Both, kByEngine, kByCloud},
        {AnalysisMode{7}, kClean, kClean},
    };
    Start();
    // A page does not wait for the cloud, so the answer has to be in the cache before the pages
    // below ask.
    CacheCloudAnswer();
    for (const auto& row : modes) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        EXPECT_EQ(Page(kPhishingPage.url, kPhishingPage.html, row.mode), row.engine);
        EXPECT_EQ(VerdictOf(Mail(kPhishingMail, row.mode)), row.engine);

        const std::pair<const char*, Verdict> urls[] = {
            {kFilterPhishingUrl, kByFilter}, {kCloudPhishingUrl, row.cloud}, {kHarmlessPage.url, kClean}};
        for (const auto& [url, expected] : urls) {
            SCOPED_TRACE(url);
            EXPECT_EQ(Page(url, kHarmlessPage.html, row.mode), expected);
            EXPECT_EQ(VerdictOf(Mail({kHarmlessMail.html, kHarmlessMail.plain, url, {}}, row.mode)),
                      expected);
            EXPECT_EQ(Url(url, row.mode), expected);
        }
    }
    EXPECT_EQ(TakeTrace(), Lines{});
}

TEST_F(Verdicts, TrustEndsTheQuestionForAPageOrAUrlButNotForAMail)
{
    Start();
    ASSERT_EQ(Page(kUnknownUrl, kPhishingPage.html), kByEngine);
    const auto mail = Mail(kPhishingMail);
    EXPECT_EQ(mail->AddUrl(kFilterTrustedUrl), kOk);
    EXPECT_EQ(VerdictOf(mail), kByEngine);

    // Page insists on a successful end of data, which a refused record would prevent. The trusted
    // page must therefore not even try to send one.
    cloud.SetManner(Manner::Refusing);
    EXPECT_EQ(Page(kFilterTrustedUrl, kPhishingPage.html), kClean);
    EXPECT_EQ(Url(kFilterTrustedUrl), kClean);
}

TEST_F(Verdicts, TheSendersDomainIsCheckedLikeAUrl)
{
    // What counts is the domain after the at sign, with or without a display name and brackets.
    // The last text has no at sign and stays clean, although the filter knows its domain.
    const std::pair<const char*, Verdict> senders[] = {
        {"Your Bank <service@filter-bad.invalid>", kByFilter},
        {"service@cloud-bad.invalid", kByCloud},
        {"filter-bad.invalid", kClean},
    };
    Start();
    for (const auto& [sender, expected] : senders) {
        const auto mail = OpenMail();
        EXPECT_EQ(mail->SetObjectOrigin(sender), kOk);
        EXPECT_EQ(VerdictOf(mail), expected) << sender;
    }
}

TEST_F(Verdicts, ADetectedObjectIgnoresFurtherInput)
{
    Start();
    // This charset makes AppendHtml fail as soon as text is converted. Page demands success for
    // each chunk, so the detected page must drop them unconverted.
    pageRequest.charset = "no-such-charset";
    EXPECT_EQ(Page(kFilterPhishingUrl, kPhishingPage.html), kByFilter);

    const auto mail = OpenMail();
    mail->AddUrl(kFilterPhishingUrl);
    EXPECT_EQ(mail->AddText("no-such-charset", host.CreateStream("text").get()), kOk);
    EXPECT_EQ(mail->AddUrl(kCloudPhishingUrl), kOk);
    EXPECT_EQ(mail->SetObjectOrigin("a@cloud-bad.invalid"), kOk);
    // Gives the cloud time to answer, had the later URL or the sender been asked about. The
    // verdict must still name the filter.
    cloud.WaitUntilIdle();
    EXPECT_EQ(VerdictOf(mail), kByFilter);
}

TEST_F(Verdicts, TheFiltersDetectionsAreReportedWithTheirClient)
{
    Start();
    Page(kFilterPhishingUrl, kPhishingPage.html);
    // No verdict is asked for here, as adding the URL is enough to send the record.
    OpenMail(&mailRequest)->AddUrl(kFilterPhishingUrl);
    Url(kFilterPhishingUrl);

    const auto statistics = Statistics();
    EXPECT_TRUE(statistics.pages.empty());
    ASSERT_EQ(statistics.deterministic.size(), 3u);
    // Follows the order of the three calls above, 2 for the page, 1 for the mail and 0 for the
    // plain URL. The referer has to be compared before the decrement, and the mail has none.
    std::uint8_t client = 2; // web, mail, unknown
    for (const auto& record : statistics.deterministic) {
        EXPECT_EQ(record.url.view(), kFilterPhishingUrl);
        EXPECT_EQ(record.referer.view(), client == 1 ? "" : "http://referer.invalid/");
        EXPECT_EQ(record.client, client--);
        ExpectThisProgram(record);
    }
}

TEST_F(Verdicts, APageDetectionIsReportedAtTheEndOfData)
{
    Start();
    const auto page = OpenPage(kPhishingPage.url, &pageRequest);
    Append(page, kPhishingPage.html);
    EXPECT_EQ(VerdictOf(page), kByEngine);
    // An early verdict shows the detection but sends nothing, however often it is asked for before
    // the end of data.
    EXPECT_TRUE(Statistics().pages.empty());
    page->EndOfData();

    const auto records = Statistics().pages;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].url.view(), kPhishingPage.url);
    EXPECT_EQ(records[0].referer.view(), "http://referer.invalid/");
    ExpectDetection(records[0], kPhishingPage.weights.middle);
}

TEST_F(Verdicts, AMailDetectionIsReportedOnceWithTheUrlsThatAreNewsToTheCloud)
{
    Start();
    cloud.SetManner(Manner::Holding);
    const auto mail = Mail(kPhishingMail);
    // kUnknownUrl is added twice but must be listed once, and kCloudPhishingUrl must be missing
    // because the cloud itself names it. The list does not keep the order of adding: its first
    // entry was added after the mail's own URL.
    for (const char* url :
         {kUnknownUrl, kCloudPhishingUrl, kHarmlessMail.url, "http://a.invalid/", kUnknownUrl})
        mail->AddUrl(url);
    mail->SetObjectOrigin("a@sender.invalid");
    EXPECT_EQ(VerdictOf(mail), kByEngine);
    EXPECT_TRUE(Statistics().mails.empty());
    cloud.AnswerHeld();

    const auto records = Statistics().mails;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::vector<std::string_view>(records[0].urls.begin(), records[0].urls.end()),
              (std::vector<std::string_view>{"http://a.invalid/", kPhishingMail.url, kUnknownUrl}));
    // Once the answers are in, the cloud's detection takes the place of the engine's.
    EXPECT_EQ(VerdictOf(mail), kByCloud);

    // Now the answers are there before the verdict is first asked for, and asking twice must not
    // send a second record.
    cloud.SetManner(Manner::Early);
    const auto answered = Mail(kPhishingMail);
    VerdictOf(answered);
    VerdictOf(answered);
    const auto once = Statistics().mails;
    ASSERT_EQ(once.size(), 1u);
    ExpectDetection(once[0], kPhishingMail.weights.middle);
}

TEST_F(Verdicts, AMailRecordWaitsForTheEndOfABatchAndLeavesOutWhatTheCloudNamedFirst)
{
    Start();
    const auto mail = Mail(kPhishingMail);
    // Lets the first batch finish, so that the next URL opens a new one whose answer is held.
    cloud.WaitUntilIdle();
    cloud.SetManner(Manner::Holding);
    mail->AddUrl("http://a.invalid/");
    EXPECT_EQ(VerdictOf(mail), kByEngine);
    EXPECT_TRUE(Statistics().mails.empty()) << "a second batch is outstanding";

    // Named before the engine has seen it, which must not bring it back.
    cloud.SetManner(Manner::Early);
    // This answer comes within the call, while the one for the URL before it is still held. The
    // record must go on waiting, and must lack this URL when it is sent.
    mail->AddUrl(kCloudPhishingUrl);
    EXPECT_TRUE(Statistics().mails.empty());
    cloud.AnswerHeld();

    const auto records = Statistics().mails;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::vector<std::string_view>(records[0].urls.begin(), records[0].urls.end()),
              (std::vector<std::string_view>{"http://a.invalid/", kPhishingMail.url}));
    EXPECT_EQ(VerdictOf(mail), kByCloud);
}

TEST_F(Verdicts, AMailRecordWithoutUrlsIsNotSent)
{
    Start();
    cloud.SetManner(Manner::Holding);
    // The engine detects the mail with this single URL, and the cloud reports the URL itself.
    // After the answer nothing is left to list, and the record is dropped.
    const auto mail = Mail(
        {kPhishingMail.html, kPhishingMail.plain, "http://examplebank.test.cloud-bad.invalid/login", {}});
    EXPECT_EQ(VerdictOf(mail), kByEngine);
    // Raised after the verdict, so that the trace holds what the answer causes. Other detail lines
    // may come with it, hence the search below.
    host.Hooks().traceLevel = uxa::kTraceDetail;
    cloud.AnswerHeld();

    EXPECT_TRUE(Statistics().mails.empty());
    EXPECT_EQ(VerdictOf(mail), kByCloud);
    const auto trace = TakeTrace();
    EXPECT_TRUE(std::ranges::any_of(trace, [](const test::TracedLine& line) {
        return line.text ==
               "CF\tBwX\tMailSessionProxy::SendHeuristicStatisticOnce: heuristicStat.urls is empty";
    }));
}

TEST_F(Verdicts, NothingIsReportedWithoutARequestNorAMailWithoutTheCloud)
{
    Start();
    EXPECT_EQ(JudgePage(kPhishingPage), kByEngine);
    EXPECT_EQ(VerdictOf(OpenAnalyzer(), kFilterPhishingUrl), kByFilter);
    // This mail does carry a request, but its mode leaves out the cloud, which is enough to hold
    // its record back.
    EXPECT_EQ(VerdictOf(Mail(kPhishingMail, AnalysisMode::Heuristic)), kByEngine);
    const auto statistics = Statistics();
    EXPECT_EQ(statistics.pages.size() + statistics.deterministic.size() + statistics.mails.size(), 0u);
}

TEST_F(Verdicts, ASilentDetectionIsOnlyReportedUnlessSilenceIsIgnored)
{
    // The high thresholds make both detections silent: the verdict is clean, yet the record goes
    // out and is marked as silent.
    WriteDatabase(SampleDatabase().Configure("Settings::E2::Web::Middle::SILENT_THRESHOLD = 10000;"
                                             "Settings::Relaible::SilentThreshold = 10000;"));
    Start();
    EXPECT_EQ(Page(kPhishingPage.url, kPhishingPage.html), kClean);
    EXPECT_EQ(VerdictOf(Mail(kPhishingMail)), kClean);
    const auto statistics = Statistics();
    EXPECT_TRUE(statistics.pages.at(0).silent);
    EXPECT_TRUE(statistics.mails.at(0).silent);

    // The running task takes this over, so the sessions opened next give the detection without a
    // restart or another database.
    settings.ignoreSilent = 1;
    host.Task().SetSettings(settings);
    EXPECT_EQ(Page(kPhishingPage.url, kPhishingPage.html), kByEngine);
    EXPECT_EQ(VerdictOf(Mail(kPhishingMail)), kByEngine);
}

TEST_F(Verdicts, OnlyARefusedApprovalClearsADetection)
{
    Start();
    // Comes before the hook is set and so adds no digit to statuses. It also lets the page with
    // the cloud's URL be detected without a wait.
    CacheCloudAnswer();
    result_t result = kNotReady;
    std::string statuses;
    // The hook refuses each time, but the refusal counts only if it also returns kOk. It captures
    // result by reference, so the assignment further down switches the same hook from ignored to
    // obeyed.
    host.Hooks().approval = [&](velmar::cBwatchPhishingDetect& detect) {
        EXPECT_EQ(detect.pid, pid);
        statuses += std::to_string(static_cast<int>(detect.status));
        detect.answer = detect.kRefused;
        return result;
    };
    EXPECT_EQ(Page(kFilterPhishingUrl, ""), kByFilter);
    EXPECT_EQ(Page(kPhishingPage.url, kPhishingPage.html), kByEngine);
    EXPECT_EQ(Url(kFilterPhishingUrl), kByFilter);
    EXPECT_EQ(Url(kCloudPhishingUrl), kByCloud);

    result = kOk;
    EXPECT_EQ(Page(kCloudPhishingUrl, ""), kClean);
    EXPECT_EQ(Page(kPhishingPage.url, kPhishingPage.html), kClean);
    EXPECT_EQ(Url(kFilterPhishingUrl), kClean);
    // One digit for each detection: 1 for the filter, 2 for the engine and 3 for the cloud. The
    // first four calls add 1213 and the last three add 321.
    EXPECT_EQ(statuses, "1213321");
}

TEST_F(Verdicts, ARefusedRecordFailsTheEndOfDataButNotTheVerdictOrItsApproval)
{
    Start();
    int approvals = 0;
    host.Hooks().approval = [&](auto&) { return ++approvals; };
    cloud.SetManner(Manner::Refusing);
    const auto page = OpenPage(kPhishingPage.url, &pageRequest);
    Append(page, kPhishingPage.html);
    EXPECT_EQ(page->EndOfData(), kUnspecifiedError);
    EXPECT_EQ(VerdictOf(page), kByEngine);

    // After the failed end the session refuses more text and another end as well. Neither asks for
    // approval again, so the count stays at 1.
    const auto chunk = uxa::ByteRange::Of("late");
    EXPECT_EQ(page->AppendHtml(&chunk), kUnspecifiedError);
    EXPECT_EQ(page->EndOfData(), kUnspecifiedError);
    EXPECT_EQ(approvals, 1);
}

TEST_F(Verdicts, ADetectionComesWithAContextUrl)
{
    Start();
    Verdict verdict;
    uxa::string_t contextUrl = "untouched";
    // A clean URL leaves the string alone and uses up no number, as the first detection after it
    // gets 1 and the page gets 2.
    EXPECT_EQ(OpenAnalyzer()->GetVerdictEx(kUnknownUrl, &verdict, &contextUrl), kOk);
    EXPECT_EQ(contextUrl.view(), "untouched");
    EXPECT_EQ(OpenAnalyzer()->GetVerdictEx(kFilterPhishingUrl, &verdict, &contextUrl), kOk);
    EXPECT_EQ(contextUrl.view(), "http://blocked.invalid/1");
    EXPECT_EQ(OpenPage(kFilterPhishingUrl)->GetVerdictInfo(&contextUrl), kOk);
    EXPECT_EQ(contextUrl.view(), "http://blocked.invalid/2");
}

TEST_F(Verdicts, AWebClientNeverWaitsAndItsLookUpServesThePage)
{
    Start();
    cloud.SetManner(Manner::Holding);
    urlRequest.client = ClientType::Web;
    // The answer is held and the time-out is the longest there is, so this returns just because a
    // Web client does not wait.
    EXPECT_EQ(Url(kCloudPhishingUrl), kClean);
    // Both pages are open before the answer arrives. One has already given a clean verdict by then
    // and must look again; the other is first asked after its end of data.
    const auto asked = OpenPage(kCloudPhishingUrl);
    const auto ended = OpenPage(kCloudPhishingUrl);
    EXPECT_EQ(VerdictOf(asked), kClean);

    cloud.AnswerHeld();
    cloud.WaitUntilIdle();
    EXPECT_EQ(Url(kCloudPhishingUrl), kByCloud);
    EXPECT_EQ(VerdictOf(asked), kByCloud);
    ended->EndOfData();
    EXPECT_EQ(VerdictOf(ended), kByCloud);
}

TEST_F(Verdicts, TheCloudMayAnswerBeforeTheSendReturns)
{
    Start();
    cloud.SetManner(Manner::Early);
    EXPECT_EQ(Url(kCloudPhishingUrl), kByCloud);
    const auto mail = Mail(kHarmlessMail);
    EXPECT_EQ(VerdictOf(mail), kClean);
    mail->AddUrl(kCloudPhishingUrl);
    EXPECT_EQ(VerdictOf(mail), kByCloud);
}

TEST_F(Verdicts, ALateAnswerIsWaitedForAndADetectionEndsTheWait)
{
    Start();
    cloud.SetManner(Manner::Holding);
    auto url = std::async(std::launch::async, [&] { return Url(kCloudPhishingUrl); });
    // Makes the analyzer's question the first one held. Otherwise all three answers below could go
    // to the mail and leave the analyzer waiting.
    cloud.WaitUntilHolding(1);
    const auto mail = Mail(kHarmlessMail);
    mail->AddUrl(kCloudPhishingUrl);
    mail->AddUrl(kUnknownUrl);
    auto mailVerdict = std::async(std::launch::async, [&] { return VerdictOf(mail); });

    // Three answers serve the analyzer and the mail's first two URLs, the second of which is the
    // phishing one. The question about kUnknownUrl stays held, so the detection alone must end the
    // mail's wait.
    cloud.AnswerHeld(3);
    EXPECT_EQ(url.get(), kByCloud);
    EXPECT_EQ(mailVerdict.get(), kByCloud);
}

TEST_F(Verdicts, ACloudThatNeverAnswersIsWaitedForUntilTheTimeOut)
{
    constexpr std::uint32_t kTimeoutMs = 100;
    settings.cloudTimeoutMs = kTimeoutMs;
    Start();
    cloud.SetManner(Manner::Holding);
    const auto analyzer = OpenAnalyzer();
    const auto mail = OpenMail();
    mail->AddUrl(kCloudPhishingUrl);
    // Raised after the sessions are open and the mail's question is out, so that the first trace
    // holds nothing but the line about the time-out.
    host.Hooks().traceLevel = uxa::kTraceNotice;

    // Just a lower bound can be checked, since a busy machine may take longer.
    const auto waited = [](const auto& judge) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(judge(), kClean);
        return std::chrono::steady_clock::now() - start;
    };
    EXPECT_GE(waited([&] { return VerdictOf(mail); }), std::chrono::milliseconds(kTimeoutMs));
    EXPECT_EQ(TakeTrace(),
              (Lines{{500, "CF\tBwX\tMailSessionProxy::GetVerdict. Cloud timeout has expired: 100"}}));
    EXPECT_GE(waited([&] { return VerdictOf(analyzer, kCloudPhishingUrl); }),
              std::chrono::milliseconds(kTimeoutMs));
    EXPECT_EQ(TakeTrace().back().text,
              std::string("CF\tBwX\tWait for cloud result has finished by timeout. URL: ") +
                  kCloudPhishingUrl);
}

TEST_F(Verdicts, APlainUrlFailsWhenItCannotWaitForTheCloud)
{
    const std::string failure =
        "CF\tBwX\tBwX\tAutoCloudUrlAnalyzer::WaitForFinish error: event is not valid\n"
        "CF\tBwX\tPlainUrlAnalyserImpl::GetVerdictWait for event fail: -2147483584\n";
    // A time-out of 0 is a failure that leaves the verdict as it was, while 1 ms that runs out is
    // a success with a clean verdict. That row expects no trace, because its notice appears only
    // at a higher trace level.
    const struct
    {
        std::uint32_t timeoutMs;
        Manner manner;
        result_t result;
        Verdict verdict;
        std::string trace;
    } rows[] = {
        // Without a time-out there is nothing to wait on, even for an answer that is already there.
        {0, Manner::Early, kUnspecifiedError, kUntouched, failure},
        {0, Manner::Holding, kUnspecifiedError, kUntouched, failure},
        {1, Manner::Holding, kOk, kClean, ""},
        {UINT32_MAX, Manner::Early, kOk, kByCloud, ""},
    };
    Start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.timeoutMs);
        settings.cloudTimeoutMs = row.timeoutMs;
        ASSERT_EQ(host.Task().SetSettings(settings), kOk);
        cloud.SetManner(row.manner);
        const auto analyzer = OpenAnalyzer(&urlRequest);
        // Drops what the settings and the opening may have left, so that the comparison covers the
        // look-up alone.
        TakeTrace();

        Verdict verdict = kUntouched;
        EXPECT_EQ(analyzer->GetVerdict(kCloudPhishingUrl, &verdict), row.result);
        EXPECT_EQ(verdict, row.verdict);
        std::string trace;
        for (const auto& line : TakeTrace())
            trace += line.text + '\n';
        EXPECT_EQ(trace, row.trace);
    }
}

TEST_F(Verdicts, NoDetectionIsMissedWhenBatchesFollowEachOtherClosely)
{
    Start();
    // Puts one to eight other URLs before the phishing one, which varies how far their answers
    // have come when it is added. With round 0 there is one, with round 7 there are eight, and
    // round 8 starts again at one.
    for (int round = 0; round < 200; ++round) {
        const auto mail = OpenMail(nullptr, AnalysisMode::Cloud);
        for (int url = 0; url <= round % 8; ++url)
            mail->AddUrl(kUnknownUrl);
        mail->AddUrl(kCloudPhishingUrl);
        ASSERT_EQ(VerdictOf(mail), kByCloud);
    }
}

TEST_F(Verdicts, AReleasedMailLivesUntilItsLastAnswerWhichMayCloseTheTask)
{
    Start();
    cloud.SetManner(Manner::Holding);
    auto mail = Mail(kPhishingMail);
    mail->AddUrl(kUnknownUrl);
    EXPECT_EQ(VerdictOf(mail), kByEngine);
    // From here on the two held look-ups, for the mail's own URL and for kUnknownUrl, keep the
    // mail and with it the task alive. The first answer must change nothing; the second sends the
    // record and lets the task close.
    mail.reset();
    proxy.reset();

    cloud.AnswerHeld(1);
    EXPECT_TRUE(Statistics().mails.empty());
    EXPECT_FALSE(host.Task().IsClosed());
    cloud.AnswerHeld(1);
    EXPECT_EQ(Statistics().mails.size(), 1u);
    EXPECT_TRUE(host.Task().IsClosed());
    EXPECT_EQ(TakeTrace(), Lines{});
}

// A base before the module's, so that the cloud outlives whatever the module keeps of it.
struct OwnCloud
{
    test::FakeCloud ownCloud;
};

struct AnswersOfTheWrongType : testing::Test, OwnCloud, test::HostedModule
{
    AnswersOfTheWrongType() { host.Locator().Set(webnetstat::IWebNetStat2::kServiceId, &ownCloud); }
};

TEST_F(AnswersOfTheWrongType, EndTheirLookUpsSoThatAReleasedMailLetsTheTaskClose)
{
    webnetstat::WebNetStatURLInfo item;
    const std::pair<uxa::SerObjRef, std::string> answers[] = {
        {{}, "invalid argument: response is invalid"},
        {{&item, item.kRow, nullptr},
         "invalid argument: response (expected serId: C023E289, actual: 7542F616)"},
    };
    const host::Usage idle = host.Outstanding(); // the settings
    for (const auto& [answer, text] : answers) {
        Start();
        auto mail = OpenMail();
        EXPECT_EQ(mail->AddUrl(kUnknownUrl), kOk);
        mail.reset();
        proxy.reset();
        // The look-up alone keeps the task open now. Notify rejects the answer below but must end
        // the look-up all the same, or the task would stay open and the usage would not return to
        // idle.
        ASSERT_FALSE(host.Task().IsClosed());

        EXPECT_EQ(ownCloud.asker->Notify(answer), kUnspecifiedError);
        EXPECT_TRUE(host.Task().IsClosed());
        EXPECT_EQ(host.Outstanding(), idle);
        EXPECT_EQ(TakeTrace(), (Lines{{300, "CF\tBwX\tCloudUrlAnalyzer::Notify" + text}}));
    }
}

TEST_F(Verdicts, SessionsOutliveTheTask)
{
    Start();
    // The page gets its URL on opening, so just its text is left for the time after the close. The
    // mail and the analyzer meet their URL afterwards and fail.
    const auto page = OpenPage(kPhishingPage.url);
    const auto mail = OpenMail();
    const auto analyzer = OpenAnalyzer();
    host.Task().Close();

    Append(page, kPhishingPage.html);
    EXPECT_EQ(page->EndOfData(), kOk);
    EXPECT_EQ(VerdictOf(page), kByEngine);
    Verdict verdict;
    EXPECT_EQ(mail->AddUrl(kFilterPhishingUrl), kUnspecifiedError);
    EXPECT_EQ(analyzer->GetVerdict(kFilterPhishingUrl, &verdict), kUnspecifiedError);
}

TEST_F(Verdicts, APageWeighsTheSameInAnyCharsetAndChunkSize)
{
    WriteDatabase(
        SampleDatabase().Replace("wlex_db_w", SampleDatabase().files.at("wlex_db_w") + "表示 7 0\n"));
    Start();
    // Compares weights rather than verdicts, since a lost word would still leave the page
    // detected. Taking the statistics each time makes the first record the one of this page.
    const auto weigh = [&](const char* charset, const std::string& html, std::size_t chunkSize) {
        pageRequest.charset = charset;
        Page(kPhishingPage.url, html, AnalysisMode::Both, chunkSize);
        return Statistics().pages.at(0).weight;
    };
    const auto page = [](const char* word) {
        return std::string("<p>") + word + "</p>" + std::string(kPhishingPage.html);
    };
    // The byte 1 marks the place of the word. Other characters become their ASCII byte and a zero
    // byte, while the word becomes 68 88 3A 79, which is U+8868 and U+793A in little-endian order.
    std::string utf16;
    for (const char c : page("\1"))
        utf16 += c == '\1' ? "\x68\x88\x3A\x79" : std::string{c, '\0'};

    const double expected = weigh("", page("表示"), 4096);
    // Makes sure that the word adds weight. If it did not, a conversion that garbled it would give
    // the same weight and pass.
    ASSERT_GT(expected, kPhishingPage.weights.middle + 1);
    // The second byte of the Shift_JIS word is 5C, a backslash in ASCII. ISO-2022-JP switches its
    // character set by escape sequences, and the UTF-16 text starts with the byte order mark FF
    // FE.
    const std::pair<const char*, std::string> twins[] = {{"Shift_JIS", page("\x95\x5C\x8E\xA6")},
                                                         {"GBK", page("\xB1\xED\xCA\xBE")},
                                                         {"ISO-2022-JP", page("\x1B$BI=<(\x1B(B")},
                                                         {"UTF-16", "\xFF\xFE" + utf16}};
    for (const auto& [charset, html] : twins) {
        // Small chunks cut characters and escape sequences in the middle, so the converter has to
        // carry its state from one chunk to the next.
        for (const std::size_t chunkSize : {1, 2, 3, 7, 4096})
            EXPECT_EQ(weigh(charset, html, chunkSize), expected) << charset << ' ' << chunkSize;
    }
}

TEST_F(Verdicts, AnUnknownCharsetFailsTheText)
{
    Start();
    // The session opens all the same, and the failure shows at the first text. A URL that is
    // detected would not do here, as its page ignores text.
    pageRequest.charset = "no-such-charset";
    const auto chunk = uxa::ByteRange::Of("text");
    EXPECT_EQ(OpenPage(kUnknownUrl, &pageRequest)->AppendHtml(&chunk), kUnspecifiedError);
    EXPECT_EQ(OpenMail()->AddText("no-such-charset", host.CreateStream("text").get()), kUnspecifiedError);
    EXPECT_EQ(TakeTrace(),
              (Lines{{300, "CF\tBwX\tHttpSessionProxy::AppendHtmlConvertToUtf8: ucnv_convert(1) fail"},
                     {300, "CF\tBwX\tMailSessionProxy::AddTextConvertToUtf8: ucnv_convert(1) fail"}}));
}

TEST_F(Verdicts, ABadRangeIsRefusedAndChangesNothing)
{
    static constexpr std::uint8_t kBytes[] = "<p>";
    // Two ranges end before they begin, and two have a null at one end.
    const uxa::ByteRange bad[] = {
        {kBytes + 1, kBytes}, {kBytes + 3, kBytes + 2}, {nullptr, kBytes + 1}, {kBytes, nullptr}};
    const auto refuse = [&](const uxa::objptr_t<IHttpSession>& page) {
        for (const uxa::ByteRange& range : bad)
            EXPECT_EQ(page->AppendHtml(&range), kInvalidArgument) << &range - bad;
    };
    Start();
    // Runs once without a charset and once through the converter. Bad ranges come before each
    // chunk and after the end, and the weight must be that of an undisturbed page.
    for (const char* charset : {"", "windows-1252"}) {
        SCOPED_TRACE(charset);
        pageRequest.charset = charset;
        const auto page = OpenPage(kPhishingPage.url, &pageRequest);
        for (std::size_t done = 0; done < kPhishingPage.html.size(); done += 64) {
            refuse(page);
            Append(page, kPhishingPage.html.substr(done, 64));
        }
        EXPECT_EQ(page->EndOfData(), kOk);
        refuse(page);
        EXPECT_EQ(VerdictOf(page), kByEngine);
        EXPECT_NEAR(Statistics().pages.at(0).weight, kPhishingPage.weights.middle, 1e-4);
    }
    // A detected page ignores good text, but it must still refuse a bad range.
    refuse(OpenPage(kFilterPhishingUrl));
    EXPECT_EQ(TakeTrace(), Lines{});
}

TEST_F(Verdicts, AStreamThatClaimsMoreThanItReadFailsItsPart)
{
    Start();
    const auto mail = OpenMail(&mailRequest);
    // More than any reader asks for at once, negative in 32 bits, and the most.
    for (const std::uint32_t claimed : {10241u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(claimed);
        test::FakeStream text(kPhishingMail.html), converted(kPhishingMail.plain), image("GIF89a");
        for (test::FakeStream* stream : {&text, &converted, &image})
            stream->claimedRead = claimed;
        // Text without a charset, text to be converted and an image go through three different
        // readers, as the messages below show. Each has to reject the claimed count by itself.
        EXPECT_EQ(mail->AddText(nullptr, &text), kUnspecifiedError);
        EXPECT_EQ(mail->AddText("latin1", &converted), kUnspecifiedError);
        EXPECT_EQ(mail->AddImage(&image), kUnspecifiedError);

        std::vector<std::string> failures;
        for (const test::TracedLine& line : TakeTrace())
            failures.push_back(line.text.substr(line.text.rfind('\t') + 1));
        EXPECT_EQ(failures, (std::vector<std::string>{
                                "AddText: ReadableFileStream::file_read: failed to read from stream",
                                "MailSessionProxy::AddTextCreateBufferFrom: Read returned wrong buffer size",
                                "AddImage: ImageLoadStream::read: failed to read from stream"}));
    }
    // The failed parts must leave the mail usable, so the same session now takes good ones and
    // detects.
    EXPECT_EQ(mail->AddText(nullptr, host.CreateStream(kPhishingMail.html).get()), kOk);
    EXPECT_EQ(mail->AddText(nullptr, host.CreateStream(kPhishingMail.plain).get()), kOk);
    EXPECT_EQ(mail->AddUrl(kPhishingMail.url), kOk);
    EXPECT_EQ(VerdictOf(mail), kByEngine);
}

TEST_F(Verdicts, NullPointersAreRefused)
{
    Start();
    uxa::objptr_t<IHttpSession> page;
    EXPECT_EQ(
        Proxy<IHttpSessionFactory>()->CreateSession(nullptr, 2, nullptr, AnalysisMode::Both, page.put()),
        kInvalidArgument);
    page = OpenPage(kFilterPhishingUrl);
    const auto mail = OpenMail();
    const auto analyzer = OpenAnalyzer();
    Verdict verdict;
    uxa::string_t text;
    // A null range, image or place for a result is an invalid argument, even on a page that the
    // filter has already detected.
    const result_t invalid[] = {page->AppendHtml(nullptr),
                                page->GetVerdict(nullptr),
                                page->GetVerdictInfo(nullptr),
                                mail->AddImage(nullptr),
                                mail->GetVerdict(nullptr),
                                analyzer->GetVerdict(kFilterPhishingUrl, nullptr),
                                analyzer->GetVerdictEx(kFilterPhishingUrl, nullptr, &text),
                                analyzer->GetVerdictEx(kFilterPhishingUrl, &verdict, nullptr)};
    for (const result_t& result : invalid)
        EXPECT_EQ(result, kInvalidArgument) << &result - invalid;
    // A null text stream, URL or sender gives the general error instead, which is why these calls
    // are kept apart from those above.
    const result_t failed[] = {mail->AddText(nullptr, nullptr), mail->AddUrl(nullptr),
                               mail->SetObjectOrigin(nullptr), analyzer->GetVerdict(nullptr, &verdict)};
    for (const result_t& result : failed)
        EXPECT_EQ(result, kUnspecifiedError) << &result - failed;
}

} // namespace
