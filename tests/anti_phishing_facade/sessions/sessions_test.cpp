/*
 * Drives the page, mail and plain URL sessions with fakes in place of the filter, the engines, the
 * cloud and the other services, and checks results, verdicts and trace lines. The Sessions fixture
 * owns the fakes and a filled set of params for each kind of session; a test spoils one of them,
 * opens a session and calls it. Sessions reach the fakes through pointers, so a fake that is
 * changed later also changes what an open session gets. Two short tests at the end need no
 * session.
 */
#include "anti_phishing_facade/sessions/http_session_proxy.h"
#include "anti_phishing_facade/sessions/mail_session_proxy.h"
#include "anti_phishing_facade/sessions/plain_url_analyser_impl.h"
#include "support/fake_cloud.h"
#include "support/thrown.h"

// What a real task and a real engine cannot be made to do. The verdicts themselves are tested end to end.
namespace anti_phishing_facade {
namespace {

using namespace uxa::results;
using namespace internal;
using test::FakeCloud;
using test::Scoped;
namespace engine = anti_phishing::sessional_analysis;

struct Filter : Scoped<IDeterministicUrlAnalyzer>
{
    result_t GetVerdict(const char*, DeterministicVerdict* verdict) override
    {
        *verdict = answer;
        return result;
    }

    DeterministicVerdict answer = DeterministicVerdict::Unknown;
    result_t result = kOk;
};

struct LateDetection : Scoped<ILateDetection>
{
    result_t ProcessDetection(const uxa::string_t*) override { return kOk; }
};

struct Approver : Scoped<IVerdictApprover>
{
    // Leaves the bool untouched, so the value that the session starts with decides: the page's
    // trace shows approved= 1.
    result_t ApproveVerdict(const uxa::string_t*, std::uint32_t, DetectSourceType, bool*) override
    {
        return kOk;
    }
};

struct ContextUrlProvider : Scoped<IVerdictContextUrlProvider>
{
    result_t CreateVerdictContextUrl(const uxa::string_t*, uxa::string_t* contextUrl) override
    {
        *contextUrl = answer;
        return result;
    }

    const char* answer = "";
    result_t result = kOk;
};

// Detects everything, or fails.
template <class I>
struct Engine : Scoped<I>
{
    result_t GetVerdict(anti_phishing::Verdict* verdict) override
    {
        // Written even when the call then fails, so a caller that ignored the result would take it
        // for a detection.
        verdict->phishingDetected = 1;
        return Call();
    }
    result_t GetHeuristicVerdictInfo(anti_phishing::HeuristicVerdictInfo*) override { return Call(); }

    // Each engine method ends here, except AddHtmlText for an empty chunk, so one result makes
    // them all fail and calls counts them together.
    result_t Call()
    {
        ++calls;
        return result;
    }

    result_t result = kOk;
    int calls = 0;
};

struct PageEngine : Engine<engine::IHttpSession>
{
    result_t AddHtmlText(const uxa::ByteRange* chunk) override
    {
        text += chunk->view();
        return chunk->empty() ? kFalse : Call();
    }

    std::string text;
};

struct MailEngine : Engine<engine::IMailSession>
{
    result_t AddText(uxa::IIO*) override { return Call(); }
    result_t AddImage(uxa::IIO*) override { return Call(); }
    result_t AddUrl(const char*, bool*) override { return Call(); }
    result_t SetObjectOrigin(const char*) override { return Call(); }
};

template <class Session, class I, class Params>
uxa::objptr_t<I> Open(const Params& params)
{
    uxa::objptr_t<I> session;
    Session::Create(session.put(), params);
    return session;
}

struct Sessions : testing::Test
{
    // Each call opens a new session from the params as they are at that moment, so a test has to
    // change them first.
    auto Page() { return Open<HttpSessionProxy, IHttpSession>(page); }
    auto Mail() { return Open<MailSessionProxy, IMailSession>(mail); }
    auto Plain() { return Open<PlainUrlAnalyserImpl, IPlainUrlAnalyzer>(plain); }

    // The lines since the last call, each with its level and without the sessions' prefix.
    std::string Trace(uxa::trace_level_t maxLevel = uxa::kTraceDetail)
    {
        std::string text;
        for (const auto& line : locator.tracer.TakeLines()) {
            constexpr std::string_view kPrefix = "CF\tBwX\t";
            // Checked for each line, also for those that are then left out. Lines whose level
            // number is above maxLevel are dropped: kTraceError keeps the 300 lines and loses
            // those with 500 and 700.
            EXPECT_TRUE(line.text.starts_with(kPrefix)) << line;
            // The locator has no process monitor, and the line about that names a source line.
            if (line.level <= maxLevel && line.text.find("Can't get interface") == std::string::npos)
                text += std::to_string(line.level) + ' ' + line.text.substr(kPrefix.size()) + '\n';
        }
        return text;
    }

    test::FakeLocator locator;
    Scoped<uxa::IObject> proxy;
    Filter filter;
    LateDetection lateDetection;
    Approver approver;
    ContextUrlProvider provider;
    FakeCloud cloud;
    PageEngine pageEngine;
    MailEngine mailEngine;

    HttpRequestInfo pageRequest{{}, {}, {}, 0, 7};
    MailRequestInfo mailRequest{{}, 0, 7};
    PlainUrlRequestInfo plainRequest{{}, {}, 0, ClientType::Web, 7};
    HttpSessionInitParams page{&locator,  &proxy,       &filter, &pageEngine,    &cloud,
                               "u",       &pageRequest, false,   &lateDetection, AnalysisMode::Both,
                               &approver, &provider};
    MailSessionInitParams mail{&locator,     &proxy, &filter, &mailEngine,        &cloud,
                               &mailRequest, 1,      false,   AnalysisMode::Both, nullptr};
    PlainUrlAnalyserInitParams plain{&locator,           &proxy,    &filter,  &cloud, &plainRequest, 1,
                                     AnalysisMode::Both, &approver, &provider};

    Verdict verdict;
    uxa::string_t contextUrl;
};

TEST_F(Sessions, CreationNamesWhatIsMissingAndLeavesNothingBehind)
{
    // The faults pile up and are not repaired, so each message also tells the order of the checks:
    // a missing verdictApprover is reported before the filter is asked, and a missing
    // lateDetection before both.
    filter.result = kNotReady;
    EXPECT_EQ(test::Thrown([&] { Page(); }),
              "HttpSessionProxy::CheckWithDeterministicAnalyzer GetVerdict fail");
    page.verdictApprover = nullptr;
    EXPECT_EQ(test::Thrown([&] { Page(); }), "HttpSessionProxy::Init invalid_argument: verdictApprover");
    page.lateDetection = nullptr;
    EXPECT_EQ(test::Thrown([&] { Page(); }), "HttpSessionProxy::Init invalid_arguments");
    mail.clientProxy = nullptr;
    EXPECT_EQ(test::Thrown([&] { Mail(); }), "MailSessionProxy::Init invalid_arguments");
    // clientProxy is still null here, yet webNetStat is named: the cloud analyzer is set up before
    // the mail session checks its own arguments.
    mail.webNetStat = nullptr;
    EXPECT_EQ(test::Thrown([&] { Mail(); }), "CloudUrlAnalyzer::Init. webNetStat is null");
    plain.locator = nullptr;
    EXPECT_EQ(test::Thrown([&] { Plain(); }), "PlainUrlAnalyserImpl::Create. sl is 0");
    // page still lacks two arguments, but the allocation fails before they are looked at.
    locator.allocator.exhausted = true;
    EXPECT_THROW(Page(), uxa::SystemException);
}

TEST_F(Sessions, APageTracesEveryDecision)
{
    // The item is there when the page looks at its creation and gone when EndOfData looks again,
    // so the two lookups trace different lines.
    cloud.cached = FakeCloud::Item("u", 1, 15);
    pageRequest.charset = "UTF-8";
    const auto session = Page();
    cloud.cached = {};
    session->EndOfData();
    session->GetVerdict(&verdict);
    session->EndOfData();
    // The res of -2147483572 is 0x8000004C as a signed number, the same code that kNotFound shows
    // in the context URL test. The last line is all that the second EndOfData adds.
    EXPECT_EQ(Trace(), R"(700 HttpSessionProxy::CheckWithDeterministicAnalyzer url= u, detect = 0
700 CBaitwatch::GetCachedVerdict phishing category not found
700 HttpSessionProxy::Init m_needConvertHtmlToUtf8= 0, charset= UTF-8
700 CBaitwatch::GetCachedVerdict rate color: 255
700 HttpSessionProxy::CheckWithHeuristicAnalyzer detect = TRUE
500 HttpSessionProxy::PrepareHeuristicStatistics: Couldn't extract process info for PID = 7, res: -2147483572
700 HttpSessionProxy::SendHeuristicStatistics
700 HttpSessionProxy::ApproveFinalVerdict url = u ...
700 HttpSessionProxy::ApproveFinalVerdict url = u, approved= 1
700 HttpSessionProxy::GetVerdict (m_endOfData)detected= 1, type= 2
300 HttpSessionProxy::EndOfDataState is endOfData
)");
}

TEST_F(Sessions, AMissingCloudIsAFailedCall)
{
    // A page accepts a null cloud, which a mail session refuses at creation. The mail and plain
    // sessions get a cloud that cannot be reached instead.
    page.webNetStat = nullptr;
    cloud.reachable = false;
    const auto session = Page();
    EXPECT_EQ(session->EndOfData(), kUnspecifiedError);
    session->GetVerdict(&verdict);
    EXPECT_EQ(verdict, Verdict(DetectSource::Heuristic));
    EXPECT_EQ(Mail()->AddUrl("u"), kInterfaceNotSupported);
    EXPECT_EQ(Plain()->GetVerdict("u", &verdict), kUnspecifiedError);
    plain.request = nullptr;
    EXPECT_EQ(Plain()->GetVerdict("u", &verdict), kUnspecifiedError);

    // Once the filter detects, the cloud is needed only for the statistics: the new page adds no
    // third GetCachedVerdict line to the trace, and the mail call returns kOk though its record
    // cannot be sent.
    filter.answer = DeterministicVerdict::Phishing;
    Page();
    EXPECT_EQ(Mail()->AddUrl("u"), kOk);
    EXPECT_EQ(Trace(uxa::kTraceError),
              R"(300 CBaitwatch::GetCachedVerdict: exc: WebNetStat CheckCache fail: -2147483647
300 CBaitwatch::GetCachedVerdict: exc: WebNetStat CheckCache fail: -2147483647
300 HttpSessionProxy::EndOfDataSendHeuristicStatistics. SendAsyncRequest fail
300 webnetstat::SendAsyncRequest fail:  result code: -2147483647
300 CloudUrlAnalyzer->AnalyzeUrl fail result code: -2147483647
300 PlainUrlAnalyserImpl::GetVerdictWebNetStat CheckCache fail: -2147483647
300 PlainUrlAnalyserImpl::GetVerdictAutoCloudUrlAnalyzer::Init: webNetStat is null
300 webnetstat::SendAsyncRequest fail result code: -2147483647
300 MailSessionProxy::SendDeterministicStatisticsSendAsyncRequest fail: -2147483647
)");
}

TEST_F(Sessions, AnEngineFailureIsNeverACleanVerdict)
{
    pageEngine.result = mailEngine.result = kMediaError;
    const auto chunk = uxa::ByteRange::Of("a");
    const auto session = Page();
    EXPECT_EQ(session->AppendHtml(&chunk), kMediaError);
    EXPECT_EQ(session->GetVerdict(&verdict), kUnspecifiedError);
    EXPECT_EQ(session->EndOfData(), kUnspecifiedError);
    // The failed EndOfData has not ended the session, so it can be called again and succeeds once
    // the engine works.
    pageEngine.result = kOk;
    EXPECT_EQ(session->EndOfData(), kOk);

    mail.mode = AnalysisMode::Heuristic;
    EXPECT_EQ(Mail()->AddUrl("u"), kMediaError);
    EXPECT_EQ(Mail()->GetVerdict(&verdict), kMediaError);
}

TEST_F(Sessions, APageIsFlushedAtItsEnd)
{
    pageRequest.charset = "UTF-16BE";
    const auto session = Page();
    // Half of a UTF-16 unit. The converter holds it back, so the engine sees nothing until
    // EndOfData flushes it as U+FFFD.
    const auto half = uxa::ByteRange::Of("\x4E");
    const uxa::ByteRange empty;
    EXPECT_EQ(session->AppendHtml(&half), kOk);
    EXPECT_EQ(session->AppendHtml(&empty), kFalse);
    EXPECT_EQ(pageEngine.text, "");
    session->EndOfData();
    EXPECT_EQ(pageEngine.text, "\uFFFD");
}

TEST_F(Sessions, APageIsConvertedUnlessItsCharsetIsUtf8ByItsStandardName)
{
    const struct
    {
        const char* charset; // null: no request
        std::string_view text;
    } pages[] = {
        {nullptr, "a\xFF"},  {"", "a\xFF"},       {"utf-8", "a\xFF"},          {"uTF-8", "a\xFF"},
        {"utf8", "a\uFFFD"}, {"UTF8", "a\uFFFD"}, {"windows-1251", "a\u044F"},
    };
    // The byte 0xFF cannot occur in UTF-8, so U+FFFD shows that the converter ran and a bare \xFF
    // that it did not. The name utf-8 in any case skips the conversion; utf8 does not, unlike in
    // CreateUtf8IIO, which hands such a stream on.
    for (const auto& [charset, text] : pages) {
        SCOPED_TRACE(charset ? charset : "no request");
        page.request = charset ? &pageRequest : nullptr;
        pageRequest.charset = charset ? charset : "";
        pageEngine.text.clear();
        const auto session = Page();
        const auto chunk = uxa::ByteRange::Of("a\xFF");
        session->AppendHtml(&chunk);
        session->EndOfData();
        EXPECT_EQ(pageEngine.text, text);
    }
}

TEST_F(Sessions, APageKeepsItsFirstGoodContextUrl)
{
    const auto session = Page();
    EXPECT_EQ(session->GetVerdictInfo(&contextUrl), kUnspecifiedError);
    // Failures are not remembered: the provider is asked again until it gives a URL. Its own error
    // code shows up only in the trace, while the caller gets kUnspecifiedError.
    provider.result = kNotFound;
    EXPECT_EQ(session->GetVerdictInfo(&contextUrl), kUnspecifiedError);
    EXPECT_EQ(Trace(uxa::kTraceError),
              "300 HttpSessionProxy::GetVerdictInfoverdictContextUrl is empty\n"
              "300 HttpSessionProxy::GetVerdictInfoCreateVerdictContextUrl fail: 8000004C\n");
    provider.result = kOk;
    for (const char* answer : {"first", "second"}) {
        provider.answer = answer;
        EXPECT_EQ(session->GetVerdictInfo(&contextUrl), kOk);
        EXPECT_EQ(contextUrl.view(), "first");
    }
}

TEST_F(Sessions, TheCloudsAnswerSendsTheMailRecordWithoutCallingTheEngine)
{
    auto session = Mail();
    session->AddUrl("u");
    session->GetVerdict(&verdict);
    // The test lets go of the session while the cloud's answer is still due. The trace lines from
    // AnalyzingUrlDone on come after this, so the waiting request must keep alive what it needs.
    session.reset();
    mailEngine.calls = 0;
    cloud.Answer({FakeCloud::Item("u", 0, 0)});
    EXPECT_EQ(mailEngine.calls, 0);
    EXPECT_EQ(cloud.statistics, std::vector{webnetstat::MailHeuristicAntiPhishingStat::kTypeId});
    EXPECT_EQ(Trace(), R"(700 MailSessionProxy::CheckWithDeterministicAnalyzer url= u, detect = 0
700 MailSessionProxy::GetVerdict. Heuristic Phishing
700 MailSessionProxy::AnalyzingUrlDone url = u, detect = 0
500 MailSessionProxy::PrepareHeuristicStatistics: Couldn't extract process info for PID = 7, res: -2147483572
700 MailSessionProxy::SendHeuristicStatisticOnce
)");
}

TEST_F(Sessions, ACloudDetectionCountsEvenWithoutItsUrl)
{
    mail.mode = AnalysisMode::Cloud;
    const auto session = Mail();
    session->AddUrl("u");
    // The answer does not name the URL that was asked for. It must come before GetVerdict, which
    // reads the verdict that it leaves.
    cloud.Answer({FakeCloud::Item("", 1, 16)});
    session->GetVerdict(&verdict);
    EXPECT_EQ(verdict, Verdict(DetectSource::Cloud));
}

TEST(VerdictContext, ANewBatchDoesNotHideADetection)
{
    VerdictContext context;
    // Marks a batch as running, so WaitFinal(0) is false. Once a detection is set, the same call
    // no longer takes the final state away.
    context.SetFinal(false);
    EXPECT_FALSE(context.WaitFinal(0));
    context.SetVerdict(Verdict(DetectSource::Cloud));
    context.SetFinal(false);
    EXPECT_TRUE(context.WaitFinal(0));
}

TEST(MailDomain, IsTheHostNameAfterTheLastAtSign)
{
    // The @ in the quoted name comes first and is passed over; the closing bracket is cut off and
    // the letter case kept. With no @, or nothing after it, the result is empty.
    EXPECT_EQ(ExtractMailDomain("\"a@bank.example\" <b@Mail-1.evil.example>"), "Mail-1.evil.example");
    EXPECT_EQ(ExtractMailDomain("bank.example"), "");
    EXPECT_EQ(ExtractMailDomain("a@"), "");
}

} // namespace
} // namespace anti_phishing_facade
