/*
 * Checks two ways of looking up addresses in the cloud: an analyzer that reports batches of
 * look-ups to a listener, and one that waits for a single answer. Look-ups go to a fake cloud, and
 * the test decides when and with what it answers. The listener writes what it hears into one
 * string, so that order and content are compared together.
 */
#include "anti_phishing_facade/cloud/auto_cloud_url_analyzer.h"
#include "anti_phishing_facade/cloud/cloud_url_analyzer.h"
#include "support/fake_cloud.h"

#include <functional>
#include <future>

namespace anti_phishing_facade::internal {
namespace {

using namespace std::chrono_literals;
using namespace uxa::results;
using test::FakeCloud;
using Lines = std::vector<test::TracedLine>;

// Keeps the calls as text: "[" when a batch starts, "]" when it ends and the address for each
// result, with "!" behind it for phishing.
struct Listener : test::Scoped<ICloudUrlAnalyzerListener>
{
    void AnalyzingUrlDone(const CloudUrlResult& result) override
    {
        events += std::string(result.url) + (result.phishing ? "!" : "");
    }

    void AnalyzingFinished(bool finished) override
    {
        if (finished && beforeFinished)
            std::exchange(beforeFinished, nullptr)();
        events += finished ? "]" : "[";
    }

    std::string events;
    std::function<void()> beforeFinished;
};

struct CloudAnalyzers : testing::Test
{
    test::FakeLocator locator;
    FakeCloud cloud;
    Listener listener;
    uxa::objptr_t<CloudUrlAnalyzer> analyzer = CloudUrlAnalyzer::Create(&locator, &cloud, &listener);
};

TEST_F(CloudAnalyzers, TheListenerIsHeldForABatchAndPhishingNeedsColourAndCategory)
{
    for (const char* url : {"a", "b", "c"})
        EXPECT_EQ(analyzer->AnalyzeUrl(url), kOk);
    // Only the pair 1 and 16 counts as phishing. Changing either number gives a plain result, as
    // with 1 and 15 for "a" or 2 and 16 for "c".
    cloud.Answer({FakeCloud::Item("a", 1, 15)});
    cloud.Answer({FakeCloud::Item("b", 1, 16)});
    EXPECT_EQ(listener.References(), 1u);
    cloud.Answer({FakeCloud::Item("c", 2, 16)});
    EXPECT_EQ(listener.References(), 0u);

    // A look-up that cannot be sent still opens and closes a batch, the "[]" at the end, and
    // returns the code of the failed send.
    cloud.sendResult = kNotReady;
    EXPECT_EQ(analyzer->AnalyzeUrl("d"), kNotReady);
    EXPECT_EQ(listener.events, "[ab!c][]");
    EXPECT_EQ(locator.tracer.TakeLines(),
              (Lines{{300, "CF\tBwX\twebnetstat::SendAsyncRequest fail:  result code: -2147483549"}}));
}

TEST_F(CloudAnalyzers, ABatchEndsBeforeTheNextOneStarts)
{
    std::future<uxa::result_t> next;
    listener.beforeFinished = [&] {
        // The next look-up is given every chance to overtake this call.
        next = std::async(std::launch::async, [&] { return analyzer->AnalyzeUrl("b"); });
        // The wait is limited because the look-up may itself be waiting for this callback to
        // return. Had it overtaken, its "[" would stand before the "]" of the first batch.
        next.wait_for(50ms);
    };
    analyzer->AnalyzeUrl("a");
    cloud.Answer({FakeCloud::Item("a", 0, 0)});
    EXPECT_EQ(next.get(), kOk);
    EXPECT_EQ(listener.events, "[a][");
    cloud.Answer({FakeCloud::Item("b", 0, 0)});
}

TEST_F(CloudAnalyzers, EveryNotificationEndsALookUpButOnlyAnAnswerIsDelivered)
{
    // Four look-ups are pending, and each of the four notifications below ends one, whether it is
    // accepted or not. The batch therefore closes with the fourth, and a fifth finds no listener.
    for (const char* url : {"a", "b", "c", "d"})
        analyzer->AnalyzeUrl(url);
    webnetstat::WebNetStatURLInfo other;
    test::Scoped<uxa::IObject> owner;
    owner.AddRef();
    EXPECT_EQ(analyzer->Notify({}), kUnspecifiedError);
    EXPECT_EQ(analyzer->Notify({&other, other.kRow, &owner}), kUnspecifiedError);
    // Notify gives back the reference it was handed even when it refuses the response.
    EXPECT_EQ(owner.References(), 0u);
    EXPECT_EQ(cloud.Answer({}), kUnspecifiedError);
    EXPECT_EQ(listener.References(), 1u);
    EXPECT_EQ(listener.events, "[");
    EXPECT_EQ(cloud.Answer({other}), kOk);
    EXPECT_EQ(listener.events, "[]");
    EXPECT_EQ(listener.References(), 0u);
    EXPECT_EQ(analyzer->Notify({}), kUnspecifiedError);

    const std::string lead = "CF\tBwX\tCloudUrlAnalyzer::";
    EXPECT_EQ(
        locator.tracer.TakeLines(),
        (Lines{{300, lead + "Notifyinvalid argument: response is invalid"},
               {300, lead + "Notifyinvalid argument: response (expected serId: C023E289, actual: 7542F616)"},
               {300, lead + "Notifyitems size is 0"},
               {300, lead + "DecreasePendingsCountAnalyzingContext: Listener not exists"},
               {300, lead + "Notifyinvalid argument: response is invalid"}}));
}

TEST_F(CloudAnalyzers, ASingleLookUpIsCancelledUnlessItWasAnswered)
{
    bool phishing = false;
    auto single = AutoCloudUrlAnalyzer::Create(&locator, "a", &cloud, 1);
    // Two items are refused, so the wait runs into its timeout, but the look-up counts as answered
    // and is not cancelled when the pointer is replaced.
    EXPECT_EQ(cloud.Answer({{}, {}}), kUnspecifiedError);
    EXPECT_EQ(single->WaitForFinish(&phishing), kOperationTimeout);

    single = AutoCloudUrlAnalyzer::Create(&locator, "b", &cloud, 0);
    EXPECT_EQ(single->WaitForFinish(&phishing), kUnexpected);
    EXPECT_TRUE(cloud.cancelled.empty());
    // No answer came for this one, so its end must cancel the request.
    single.reset();
    EXPECT_EQ(cloud.cancelled, std::vector{cloud.asker});
    EXPECT_EQ(locator.tracer.TakeLines(),
              (Lines{{300, "BwX\tAutoCloudUrlAnalyzer::Notify exception: items size is 2"},
                     {300, "BwX\tAutoCloudUrlAnalyzer::WaitForFinish error: event is not valid"}}));
}

} // namespace
} // namespace anti_phishing_facade::internal
