#include "support/errands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <set>

namespace {

using namespace anti_phishing_facade;
using namespace velmar;
using host::HostCall;
using test::Outcome;
using Manner = host::CloudService::Manner;

// Fails one call and, if it lasts, every later call of that kind. Any thread may ask.
struct Fault
{
    bool Strikes(HostCall call) noexcept
    {
        if (!armed)
            return false;
        if (struck)
            return lasts && call == kind && call != HostCall::DeleteFile; // or no file could be removed
        if (callsToSpare-- != 0)
            return false;
        kind = call;
        return struck = true;
    }

    bool Struck(HostCall call) const { return struck && kind == call; }

    std::atomic<bool> armed = false;
    std::atomic<int> callsToSpare = 0;
    std::atomic<bool> lasts = false;
    std::atomic<bool> struck = false;
    std::atomic<HostCall> kind = {};
};

constinit Fault fault;
// Whether it is for the heap of the process, in place of the calls into the host.
constinit std::atomic<bool> heapMayFail = false;
// Whether it makes a call succeed without what it hands back, in place of failing it.
constinit std::atomic<bool> givesNothing = false;

// The calls that hand back an object, a stream, a record, a block or a function.
const std::set<HostCall> kHandingCalls = {HostCall::Allocate,     HostCall::Import,      HostCall::Record,
                                          HostCall::CreateObject, HostCall::GetProperty, HostCall::GetService,
                                          HostCall::GetInterface, HostCall::Stream,      HostCall::Process};

bool HeapFails() noexcept
{
    return heapMayFail && fault.Strikes(HostCall::Allocate);
}

Outcome AskAboutNewUrl(const test::Caller& caller)
{
    static int count = 0;
    return caller.Url((test::HostedModule::kCloudPhishingUrl + std::to_string(++count)).c_str());
}

struct HostFailures : testing::Test, test::HostedModule
{
    HostFailures()
    {
        host.Hooks().event = [this](const host::Message&) { ++events; };
        host.Hooks().fail = [](HostCall call) {
            return !heapMayFail && !givesNothing && fault.Strikes(call);
        };
        host.Hooks().giveNothing = [](HostCall call) { return givesNothing && fault.Strikes(call); };
        // The cloud answers before anybody waits, or not until the session is released.
        settings.cloudTimeoutMs = 1;
        settings.subRecord.AssignAs<cPolicySettings>(cPolicySettings());
        heapMayFail = false;
        givesNothing = false;
    }

    // Runs `act` with the fault armed, and tells whether it succeeded. Only the fault is a reason not to, so
    // one that has passed must have done no lasting harm.
    template <class Act>
    bool Try(const char* name, Act act)
    {
        const bool hadPassed = fault.struck && !fault.lasts;
        fault.armed = true;
        const result_t result = ResultOf(act);
        host.Cloud().AnswerHeld();
        host.Cloud().WaitUntilIdle();
        fault.armed = false;
        EXPECT_TRUE(Succeeded(result) || (fault.struck && !hadPassed)) << name;
        return Succeeded(result);
    }

    void CheckAndAllow()
    {
        // A new one, since the last was allowed, and too long for the module's own buffer.
        const std::string url = kFilterPhishingUrl + std::string(300, '/') + std::to_string(++checks);
        cHTTPCheckUrlRequest request;
        request.url.Assign(url, CodePage::Host);
        request.askMode = AskMode::AskUser;

        events = 0;
        result_t result = kOk;
        Try("check", [&]() noexcept {
            result = host.Task().Send(kCheckUrlClass, kCheckUrlInteractive, request);
            return result == kAccessDenied ? kOk : kNotFound;
        });
        EXPECT_TRUE(Failed(result));
        EXPECT_TRUE(events == 0 || result == kAccessDenied) << "a URL that was reported must also be denied";
        ASSERT_EQ(request.redirect, request.feedback.size());
        if (!request.redirect)
            return;
        CHTTPCustomUrlRequest visit;
        Try("visit", [&]() noexcept {
            result = host.Task().VisitCustomUrl(request.feedback[0].value.view(), visit);
            return result == kAccessDenied ? kOk : kNotFound;
        });
    }

    void RunErrand(const test::Errand& errand, std::uint32_t level)
    {
        // The engine's verdicts wait for no answer, so theirs can come after the session is released.
        host.Cloud().SetManner(errand.verdict.type == DetectSource::Heuristic ? Manner::Holding
                                                                              : Manner::Early);
        Outcome outcome;
        if (!Try(errand.name, [&] { return (outcome = errand.run(Caller(level))).failure; }))
            return;
        // A page whose URL cannot be looked up in the cache is left to the engine.
        const bool mayMiss = errand.name == std::string_view("page, cache") &&
                             (fault.Struck(HostCall::Cloud) || (heapMayFail && fault.struck && fault.lasts));
        EXPECT_TRUE(outcome.verdict == errand.verdict || (mayMiss && !outcome.verdict.detected))
            << errand.name;
    }

    void Update()
    {
        const bool second = !secondIsLoaded;
        WriteDatabaseFile(editions[second]);
        const bool updated = Try("update", [&] { return test::AnnounceDatabase(*this); }) &&
                             !fault.Struck(HostCall::CompareText);
        if (updated)
            secondIsLoaded = second;
        Outcome outcome;
        if (Try("new page", [&] { return (outcome = JudgePageOfEdition(Caller(), second)).failure; })) {
            EXPECT_TRUE(outcome.verdict.detected || !updated);
        }
        // The local host needs the heap to remove a file.
        EXPECT_TRUE(std::filesystem::is_empty(host.TemporaryFolder()) || (heapMayFail && fault.lasts));
    }

    // The record shows a database that was only half loaded.
    void ExpectWholeDatabase()
    {
        host.Cloud().TakeStatistics();
        Caller().Page(test::kPhishingPage.url, test::kPhishingPage.html);
        const auto record = host.Cloud().TakeStatistics().pages.at(0);
        EXPECT_NEAR(record.weight, test::kPhishingPage.weights.middle, 0.001);
        EXPECT_EQ(record.dbStamp, test::SampleDatabase::kStamp);
        EXPECT_EQ(record.target.view(), test::SampleDatabase::kTarget);
    }

    void RunLifeCycle()
    {
        WriteDatabaseFile(editions[secondIsLoaded]);
        const auto start = [&]() noexcept {
            host.Load(test::ModulePath());
            if (Succeeded(host.Start(settings)))
                proxy = host.Task().GetProxy();
            return proxy ? kOk : kNotFound;
        };
        if (Try("start", start)) {
            // A failure of the first request may mark the database as corrupted, until new settings come.
            Try("first request", [&] { return Caller().Url(kFilterTrustedUrl).failure; });
            Try("settings", [&]() noexcept { return host.Task().SetSettings(settings); });
            CheckAndAllow();
            for (const char* name : {"page, engine", "mail, engine", "URL, cloud"})
                RunErrand(*std::ranges::find(test::Errands(), std::string_view(name), &test::Errand::name),
                          2);
            Update();
        }
        Try("close", [&]() noexcept {
            proxy.reset();
            return host.Unload() ? kOk : kLocked;
        });
    }

    // Runs `scenario` once for each call that it makes, and fails that call. Returns the kinds of those.
    std::set<HostCall> FailEachInTurn(bool lasts, const std::function<void()>& scenario)
    {
        std::set<HostCall> kinds;
        fault.lasts = lasts;
        // The first run spares all, and fills the host's caches.
        for (int turn = -1; !HasFailure(); ++turn) {
            fault.struck = false;
            fault.callsToSpare = turn;
            TakeTrace();
            scenario();
            if (HasFailure())
                ADD_FAILURE() << "with call " << turn << " failing:" << FailureLines();
            if (fault.struck)
                kinds.insert(fault.kind);
            else if (turn >= 0)
                break;
        }
        return kinds;
    }

    std::set<HostCall> FailEachInALifeCycle(bool lasts)
    {
        host.Unload();
        const host::Usage idle = host.Outstanding();
        return FailEachInTurn(lasts, [&] {
            RunLifeCycle();
            EXPECT_FALSE(test::IsModuleLoaded());
            EXPECT_EQ(host.Outstanding(), idle);
            EXPECT_TRUE(std::filesystem::is_empty(host.TemporaryFolder()));
        });
    }

    void FailEachInEveryRequest(bool lasts)
    {
        host.Hooks().traceLevel = uxa::kTraceVerbose;
        Start();
        OpenAnalyzer();
        const auto sweep = [&](const std::function<void()>& request) {
            FailEachInTurn(lasts, [&] {
                request();
                if (fault.struck && !lasts)
                    request();
            });
        };
        sweep([&] { CheckAndAllow(); });
        sweep([&] { RunErrand({"URL, new to the cache", Verdict(DetectSource::Cloud), AskAboutNewUrl}, 2); });
        std::uint32_t count = 0;
        for (const test::Errand& errand : test::Errands())
            sweep([&, level = count++ % 3 + 1] { RunErrand(errand, level); });
        FailEachInTurn(lasts, [&] {
            Update();
            ExpectWholeDatabase();
        });
    }

    test::Caller Caller(std::uint32_t level = 2) { return {host, proxy.get(), level, /*chunkSize=*/100}; }

    std::string FailureLines()
    {
        std::string lines;
        for (const test::TracedLine& line : TakeTrace())
            lines += line.level <= uxa::kTraceError ? '\n' + line.text : "";
        return lines;
    }

    const std::array<std::string, 2> editions = test::Editions();
    int checks = 0;
    int events = 0;
    bool secondIsLoaded = false;
};

struct EachFailure : HostFailures, testing::WithParamInterface<bool>
{};

TEST_P(EachFailure, OfAHostCallInALifeCycleEndsInACodeAndLeavesNothing)
{
    const auto kinds = FailEachInALifeCycle(GetParam());
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(HostCall::Cloud) + 1) << "every kind must be reached";
}

// A success that gives nothing is that call's failure.
TEST_P(EachFailure, OfAHostCallToGiveAnythingInALifeCycleEndsInACodeAndLeavesNothing)
{
    givesNothing = true;
    EXPECT_EQ(FailEachInALifeCycle(GetParam()), kHandingCalls) << "every kind must be reached";
}

TEST_P(EachFailure, OfAHostCallToGiveAnythingInARequestEndsInACodeOrTheRightVerdict)
{
    givesNothing = true;
    FailEachInEveryRequest(GetParam());
}

TEST_P(EachFailure, OfAHostCallInARequestEndsInACodeOrTheRightVerdict)
{
    FailEachInEveryRequest(GetParam());
}

TEST_P(EachFailure, OfTheHeapInARequestEndsInACodeOrTheRightVerdict)
{
    heapMayFail = true;
    FailEachInEveryRequest(GetParam());
}

INSTANTIATE_TEST_SUITE_P(, EachFailure, testing::Bool(),
                         [](const auto& row) { return row.param ? "Lasting" : "Once"; });

} // namespace

// What follows serves the module, the host and the libraries alike.
#ifdef BAITWATCH_REPLACE_MALLOC

extern "C" void* __libc_malloc(std::size_t size);

extern "C" [[gnu::visibility("default")]] void* malloc(std::size_t size) noexcept
{
    return HeapFails() ? nullptr : __libc_malloc(size);
}

#else

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return HeapFails() ? nullptr : std::malloc(size);
}

void* operator new(std::size_t size)
{
    if (void* block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

#endif
