#include "support/hosted_module.h"
#include "velmar/records/updates.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace anti_phishing_facade;
using namespace velmar;

// Each step throws HostError for a failure code, which is a fair answer. A phishing object that passes is
// not.
struct HostFailures : testing::Test, test::HostedModule
{
    void CheckAndAllow()
    {
        cHTTPCheckUrlRequest request;
        request.url.Assign(kFilterPhishingUrl + std::to_string(++checks), CodePage::Host);
        request.askMode = AskMode::AskUser;
        const std::size_t reportsBefore = reports;
        const result_t result = host.Task().Send(kCheckUrlClass, kCheckUrlInteractive, request);
        EXPECT_TRUE(Failed(result));
        if (reports != reportsBefore) {
            EXPECT_EQ(result, kAccessDenied) << "a URL that was reported must also be denied";
        }
        EXPECT_EQ(request.redirect, request.feedback.size());
        CHTTPCustomUrlRequest visit;
        if (request.redirect)
            host.Task().VisitCustomUrl(request.feedback[0].value.view(), visit);
    }

    void JudgeMail()
    {
        MailRequestInfo request;
        const auto mail = OpenMail(&request, AnalysisMode::Heuristic);
        ThrowIfFailed(mail->AddText("latin1", host.CreateStream(test::kPhishingMail.html).get()), "AddText");
        ThrowIfFailed(mail->AddText(nullptr, host.CreateStream(test::kPhishingMail.plain).get()), "AddText");
        ThrowIfFailed(mail->AddUrl(test::kPhishingMail.url), "AddUrl");
        Verdict verdict;
        ThrowIfFailed(mail->GetVerdict(&verdict), "GetVerdict");
        EXPECT_TRUE(verdict.detected);
    }

    void JudgeUrl(const char* url)
    {
        const PlainUrlRequestInfo request;
        Verdict verdict;
        uxa::string_t context;
        ThrowIfFailed(OpenAnalyzer(&request)->GetVerdictEx(url, &verdict, &context), "GetVerdictEx");
        EXPECT_TRUE(verdict.detected) << url;
    }

    void Update()
    {
        cUpdatedFileList list;
        list.component.Assign(u"BWD");
        list.files.Append({HostWideString(u"bases.sqz"), FileStatus::Modified});
        ThrowIfFailed(host.Task().Send(kUpdaterClass, pm_COMPONENT_PREINSTALLED, list), "Update");
    }

    // Returns how many steps failed.
    int RunLifeCycle()
    {
        const std::function<void()> steps[] = {
            [&] { CheckAndAllow(); },
            [&] { EXPECT_TRUE(JudgePage(test::kPhishingPage).detected); },
            [&] { Update(); },
            [&] { JudgeMail(); },
            [&] { JudgeUrl(kFilterPhishingUrl); },
            [&] { JudgeUrl(kCloudPhishingUrl); },
        };
        int failures = Failed(ResultOf([&] { Start(); }));
        for (const auto& step : steps)
            failures += proxy && Failed(ResultOf(step));
        proxy.reset();
        host.Task().Close();
        host.Cloud().WaitUntilIdle();
        return failures;
    }

    std::size_t checks = 0;
    std::size_t reports = 0;
};

TEST_F(HostFailures, AnyOneOfThemEndsInACodeAndLeavesNothing)
{
    std::atomic<int> calls = 0;
    int failing = 0;
    host.Hooks().event = [&](const host::Message&) { ++reports; };
    host.Hooks().fail = [&](host::HostCall) { return ++calls == failing; };
    const host::Usage idle = host.Outstanding();
    ASSERT_EQ(RunLifeCycle(), 0);

    do {
        SCOPED_TRACE(++failing);
        calls = 0;
        RunLifeCycle();
        ASSERT_EQ(host.Outstanding(), idle);
        ASSERT_TRUE(std::filesystem::is_empty(host.TemporaryFolder()));
    } while (calls >= failing);
}

} // namespace
