/*
 * Closes the module's task, or stops its services, at awkward moments: while a call is inside the
 * URL filter, from within such a call, during the engine's construction and in a race with
 * clients. The hooks make most of these moments repeatable by running an action on the sender's
 * thread in the middle of a message, and they count how often the service is released. The rule
 * behind the tests is that the service is released once, after the calls in progress have left it,
 * while later calls get an error. Sessions and proxies may outlive the task.
 */
#include "anti_phishing_facade/back_calls.h"
#include "support/hosted_module.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <thread>

namespace {

using namespace anti_phishing_facade;
using namespace velmar;
using host::HostCall;
using internal::DeterministicVerdict;

struct Closing : testing::Test, test::HostedModule
{
    Closing()
    {
        host.Hooks().sleep = [](std::uint32_t) { std::this_thread::yield(); };
        // The hook that could make host calls fail serves as a counter here; returning false lets
        // them go on.
        host.Hooks().fail = [this](HostCall call) {
            serviceReleases += call == HostCall::ReleaseService;
            return false;
        };
    }

    // The action runs inside the next message of the class, on its sender's thread.
    void During(message_class_t messageClass, std::function<void()> action)
    {
        host.Hooks().intercept = [=](const host::Message& message) mutable {
            // The action is taken out before it runs, so a message of the same class sent by the
            // action does not start it again.
            if (message.messageClass == messageClass && action)
                std::exchange(action, nullptr)();
            return std::nullopt;
        };
    }

    static result_t AskThrough(const uxa::objptr_t<uxa::IObject>& client)
    {
        auto verdict = DeterministicVerdict::Unknown;
        const auto filter = uxa::QueryInterface<internal::IDeterministicUrlAnalyzer>(client.get());
        const result_t result = filter->GetVerdict(kFilterPhishingUrl, &verdict);
        EXPECT_EQ(verdict == DeterministicVerdict::Phishing, result == kOk);
        return result;
    }

    result_t CheckUrl()
    {
        cUrlFilteringRequest request;
        request.url.Assign(kFilterPhishingUrl, CodePage::Host);
        return host.Task().Send(kCheckUrlClass, kCheckUrlInteractive, request);
    }

    result_t StopServices() { return host.Task().Send(kServicesClass, kStopServices); }

    // Holds a call inside the URL filter until `end` has had to sleep for it.
    void ExpectToWaitForACall(
        const std::function<result_t()>& end, const std::function<void()>& inTheCall = [] {})
    {
        // `entered` opens once the call is inside the filter, `waitedFor` once `end` has had to
        // sleep. Between the two the call holds the service.
        std::latch entered(1);
        std::latch waitedFor(1);
        During(kUrlFilterClass, [&] {
            inTheCall();
            entered.count_down();
            waitedFor.wait();
            EXPECT_EQ(serviceReleases, 0);
        });
        host.Hooks().sleep = [&](std::uint32_t milliseconds) {
            EXPECT_EQ(milliseconds, 250u);
            if (!waitedFor.try_wait()) {
                // A new call is refused while the closing waits; only then is the held one let go.
                EXPECT_EQ(AskThrough(proxy), kUnspecifiedError);
                waitedFor.count_down();
            }
            std::this_thread::yield();
        };

        auto call = std::async(std::launch::async, [&] { return AskThrough(proxy); });
        entered.wait();
        EXPECT_EQ(end(), kOk);
        // Without a sleep nobody has opened the latch; opening it here turns a hang into a failed
        // test.
        if (!waitedFor.try_wait()) {
            ADD_FAILURE() << "the call was not waited for";
            waitedFor.count_down();
        }
        EXPECT_EQ(serviceReleases, 1);
        EXPECT_EQ(call.get(), kOk);
    }

    std::atomic<int> serviceReleases = 0;
};

TEST_F(Closing, WaitsForACallInProgress)
{
    Start();
    ExpectToWaitForACall([&] { return host.Task().Close(); });
}

TEST_F(Closing, TheStopMessageWaitsTooAndLeavesTheCallItsService)
{
    Start();
    ExpectToWaitForACall([&] { return StopServices(); });

    EXPECT_FALSE(host.Task().GetProxy());
    EXPECT_EQ(CheckUrl(), kHostNotInitialized);
    EXPECT_EQ(TakeTrace().back().text, "CF\tBwX\tAntiphishService is not set!");
    EXPECT_EQ(host.Task().Close(), kOk);
    // Closing after the stop finds the service gone and does not release it a second time.
    EXPECT_EQ(serviceReleases, 1);
}

TEST_F(Closing, AStopMessageFromInsideACallLeavesTheWaitToTheClose)
{
    Start();
    // The stop cannot wait for the call it runs in, as that would never end, so the waiting falls
    // to Close.
    ExpectToWaitForACall([&] { return host.Task().Close(); }, [&] { EXPECT_EQ(StopServices(), kOk); });
}

TEST_F(Closing, AStopMessageFromInsideACheckLetsItFinish)
{
    Start();
    During(kUrlFilterClass, [&] {
        EXPECT_EQ(StopServices(), kOk);
        // The check that sent the filter's message is still using the service.
        EXPECT_EQ(serviceReleases, 0);
    });
    EXPECT_EQ(CheckUrl(), kAccessDenied);
    EXPECT_EQ(serviceReleases, 1);
}

TEST_F(Closing, AStopMessageFromInsideTheEngineConstructionFailsTheRequest)
{
    Start();
    During(kEnvironmentClass, [&] { EXPECT_EQ(StopServices(), kOk); });
    EXPECT_THROW(OpenPage(kUnknownUrl), HostError);
    EXPECT_EQ(TakeTrace().back().text,
              "CF\tBwX\tCreateSession http: exc: Create Http Session: m_proxyConnector is null");
}

TEST_F(Closing, ACheckInProgressKeepsTheHashObjects)
{
    Start();
    int events = 0;
    host.Hooks().event = [&](const host::Message& message) {
        events += message.messageClass == kDetectClass;
    };
    // The task is closed at the first hash call, in the middle of the check. The flag is set
    // before closing, so hash calls during the close do not close again.
    host.Hooks().fail = [&, closed = false](HostCall call) mutable {
        if (call == HostCall::Hash && !std::exchange(closed, true))
            host.Task().Call([](auto& task) { return task.ObjectPreClose(); });
        return false;
    };
    EXPECT_EQ(CheckUrl(), kAccessDenied);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(host.Outstanding().objects, 1) << "only the task is left";
}

TEST_F(Closing, ASessionKeepsTheTaskOpenAndItsEndClosesItOnAnyThread)
{
    Start();
    auto session = OpenPage(kUnknownUrl);
    // With the proxy gone, the session is what holds the task open.
    proxy.reset();
    EXPECT_FALSE(host.Task().IsClosed());
    std::thread([&] { session.reset(); }).join();
    EXPECT_TRUE(host.Task().IsClosed());
}

TEST_F(Closing, ProxiesAndSessionsOutliveTheTaskAsZombies)
{
    Start();
    const auto page = OpenPage(test::kPhishingPage.url);
    const auto analyzer = OpenAnalyzer();
    EXPECT_EQ(host.Task().Close(), kOk);

    EXPECT_EQ(AskThrough(proxy), kUnspecifiedError);
    EXPECT_EQ(TakeTrace().at(0).text,
              "BwX\tClientObjectProxy::GetVerdict exception: ServerObject::Create: server is null");
    EXPECT_THROW(OpenMail(), HostError);
    Verdict verdict;
    EXPECT_EQ(analyzer->GetVerdict(kFilterPhishingUrl, &verdict), kUnspecifiedError);

    // The page has its databases, and its log, without the engine.
    host.Hooks().traceLevel = uxa::kTraceVerbose;
    const auto html = uxa::ByteRange::Of(test::kPhishingPage.html);
    // Drops the earlier lines, so those found afterwards were written after the close.
    TakeTrace();
    EXPECT_EQ(page->AppendHtml(&html), kOk);
    EXPECT_FALSE(TakeTrace().empty());
    EXPECT_EQ(page->EndOfData(), kOk);
    EXPECT_EQ(page->GetVerdict(&verdict), kOk);
    EXPECT_EQ(verdict, Verdict(DetectSource::Heuristic));
}

TEST_F(Closing, RacesWithClientsThatComeAndGo)
{
    constexpr int kClients = 4;
    for (int round = 0; round < 60; ++round) {
        Start();
        serviceReleases = 0;
        std::latch running(kClients);
        std::vector<std::jthread> clients;
        clients.reserve(kClients);
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&] {
                running.count_down();
                for (int step = 0; step < 50; ++step) {
                    if (const auto client = host.Task().GetProxy())
                        AskThrough(client);
                    const result_t result = CheckUrl();
                    // Either result is right, depending on whether the check got in before the
                    // end.
                    EXPECT_TRUE(result == kAccessDenied || result == kHostNotInitialized) << result;
                }
            });
        }
        // Every client has started before the end begins, so the two can overlap.
        running.wait();
        // A third of the rounds stop the services, a third close the task, and in the rest just
        // the proxy is dropped before the final Close.
        if (round % 3 == 0)
            StopServices();
        else if (round % 3 == 1)
            host.Task().Close();
        proxy.reset();
        clients.clear();
        EXPECT_EQ(host.Task().Close(), kOk);
        EXPECT_EQ(serviceReleases, 1);
    }
}

} // namespace
