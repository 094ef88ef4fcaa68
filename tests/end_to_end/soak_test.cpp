/*
 * Keeps the hosted module busy from eleven threads while its tasks are started and ended
 * underneath them. Each thread repeats one step: eight callers judge pages and URLs, an updater
 * swaps the database, an administrator sends settings and reads statistics, and one thread answers
 * for the cloud. The test's own thread starts and ends the tasks and alone changes the two Calm
 * counters. A step marks a Calm before its call and insists on the right result if the mark still
 * holds afterwards; otherwise it also accepts the failures of a closing task.
 */
#include "packing/squeezed_writer.h"
#include "support/errands.h"
#include "velmar/records/statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

using namespace anti_phishing_facade;
using namespace velmar;
using test::Outcome;
using Manner = host::CloudService::Manner;

constexpr int kCallers = 8;
constexpr int kTasks = 8;
constexpr std::size_t kMaxErrandsPerTask = 150;
constexpr std::size_t kMaxUpdatesPerTask = 5;

// Below `count`.
std::size_t Random(std::size_t count)
{
    // One generator per thread, as a shared one would itself be a data race. A count of zero would
    // divide by zero.
    thread_local std::minstd_rand generator(std::random_device{}());
    return generator() % count;
}

// Only shifts the threads against each other; nothing relies on it.
void Dawdle()
{
    std::this_thread::sleep_for(std::chrono::microseconds(Random(500)));
}

// Tells afterwards whether a call ran wholly within one calm. One thread changes it, and any may look.
class Calm
{
public:
    // An odd number means calm. Begin adds one only to an even number and End only to an odd one,
    // so repeating either changes nothing.
    void Begin() { m_changes += m_changes % 2 == 0; }
    void End() { m_changes += m_changes % 2; }

    unsigned Mark() const { return m_changes; }
    // Begin takes the count from 0 to 1, End to 2 and the next Begin to 3. A mark of 1 from the
    // first calm therefore fails in the second.
    bool HeldSince(unsigned mark) const { return mark % 2 == 1 && m_changes == mark; }

private:
    std::atomic<unsigned> m_changes = 0;
};

enum class Ending
{
    Close,
    StopMessage,
    StopMessageFromACall,
    LastProxy,
};
constexpr Ending kEndings[] = {Ending::Close, Ending::StopMessage, Ending::StopMessageFromACall,
                               Ending::LastProxy};

// While the callers, the updater, the administrator and the cloud go on, tasks come and go under them. The
// hooks take no lock, which would hide races from the sanitizer.
struct Soak : testing::Test, test::HostedModule
{
    Soak()
    {
        host::Hooks& hooks = host.Hooks();
        hooks.traceLevel = uxa::kTraceVerbose;
        hooks.trace = [](uxa::trace_level_t, std::string_view) {
            if (Random(200) == 0)
                Dawdle();
        };
        hooks.sleep = [](std::uint32_t) { Dawdle(); };
        hooks.approval = [this](cBwatchPhishingDetect&) {
            // The exchange lets a single call take the request, so the stop is sent once, from
            // inside the module's own call.
            if (stopFromACall.exchange(false, std::memory_order_relaxed))
                StopServices();
            return kOk;
        };
        WriteDatabaseFile(editions[0]);
    }

    static bool IsClosed(result_t result) { return result == kHostNotInitialized || result == kHostNotFound; }

    void StopServices() { host.Task().Send(kServicesClass, kStopServices); }

    // Whether there is a verdict to look at.
    bool Served(const Outcome& outcome, unsigned mark) const
    {
        if (Succeeded(outcome.failure))
            return true;
        EXPECT_EQ(outcome.failure, kUnspecifiedError);
        EXPECT_FALSE(serving.HeldSince(mark));
        return false;
    }

    void RunErrand(uxa::IObject* client, unsigned mark)
    {
        const test::Errand& errand = test::Errands()[Random(test::Errands().size())];
        SCOPED_TRACE(errand.name);
        const test::Caller caller(host, client, static_cast<std::uint32_t>(Random(3)) + 1, Random(200) + 1);
        const Outcome outcome = errand.run(caller);
        // With the short time-out a verdict of the cloud may be missing, but a detection must
        // still be the expected one.
        const bool mayTimeOut = impatient && errand.verdict.type == DetectSource::Cloud;
        if (Served(outcome, mark) && (outcome.verdict.detected || !mayTimeOut)) {
            EXPECT_EQ(outcome.verdict, errand.verdict);
        }
    }

    void AskForEdition(uxa::IObject* client, unsigned mark)
    {
        // Read before the page is judged and compared with lastWritten afterwards; equality means
        // that no newer good edition was begun. With 3 loaded, editions[1] is in force, so the
        // second edition's page must be detected and the first's must not. Damaged files leave
        // both counters alone and so must not disturb the verdict.
        const unsigned loaded = lastLoaded;
        const bool second = Random(2) == 1;
        const test::Caller caller(host, client, 2, SIZE_MAX);
        const Outcome outcome = JudgePageOfEdition(caller, second);
        if (Served(outcome, mark) && lastWritten == loaded) {
            EXPECT_EQ(outcome.verdict.detected == 1, second == (loaded % 2 == 1));
        }
    }

    void CheckUrl()
    {
        const bool phishing = Random(2) == 1;
        cHTTPCheckUrlRequest request;
        request.url.Assign(phishing ? kFilterPhishingUrl : kUnknownUrl, CodePage::Host);
        request.askMode = AskMode::AskUser;
        const unsigned mark = open.Mark();
        const result_t result = host.Task().Send(kCheckUrlClass, kCheckUrlInteractive, request);
        if (!IsClosed(result) || open.HeldSince(mark)) {
            EXPECT_EQ(result, phishing ? kAccessDenied : kOk);
        }
    }

    void Call()
    {
        // Both marks are taken before the proxy is asked for, so that the calm covers getting it
        // too.
        const unsigned servingMark = serving.Mark();
        const unsigned openMark = open.Mark();
        // While proxies are to be few, about one pass in sixteen asks for one, which leaves
        // moments when nobody holds any.
        if (fewProxies && Random(2 * kCallers) != 0) {
            Dawdle();
        } else if (const auto client = host.Task().GetProxy(); !client) {
            EXPECT_FALSE(open.HeldSince(openMark));
        } else if (Random(4) == 0) {
            AskForEdition(client.get(), servingMark);
        } else {
            RunErrand(client.get(), servingMark);
        }
        if (Random(4) == 0)
            CheckUrl();
        errandsRun.fetch_add(1, std::memory_order_relaxed);
    }

    void Update()
    {
        const bool good = Random(2) == 1;
        // Raised before the file is written, so that AskForEdition notices a change already under
        // way.
        const unsigned edition = good ? ++lastWritten : 0;
        WriteDatabaseFile(good ? editions[edition % 2] : damaged[Random(damaged.size())]);
        const unsigned mark = open.Mark();
        const result_t result = test::AnnounceDatabase(*this);
        if (open.HeldSince(mark)) {
            EXPECT_EQ(result, good ? kOk : kUnexpected);
            if (good)
                lastLoaded = edition;
        } else {
            EXPECT_TRUE(result == kOk || IsClosed(result) || (!good && result == kUnexpected)) << result;
        }
        Dawdle();
    }

    void Administer()
    {
        if (Random(4) == 0) {
            // The file may be a damaged one.
            const result_t result = host.Task().SetSettings(settings);
            EXPECT_TRUE(result == kOk || result == kUnexpected || IsClosed(result)) << result;
        }
        cBwatchStatistics statistics;
        const result_t result = host.Task().GetStatistics(statistics);
        EXPECT_TRUE(result == kOk || IsClosed(result)) << result;
        Dawdle();
    }

    void AnswerLate()
    {
        constexpr Manner kManners[] = {Manner::Holding, Manner::Holding, Manner::Prompt, Manner::Early};
        host.Cloud().SetManner(kManners[Random(std::size(kManners))]);
        Dawdle();
        host.Cloud().AnswerHeld(Random(2 * kCallers));
        host.Cloud().TakeStatistics();
    }

    // A caller may take the first proxy and so close the task, and the database may be damaged just now.
    void StartServing()
    {
        fewProxies = true;
        // Starts over until a proxy is held and an analyzer opens. The updater goes on meanwhile,
        // so a good file will replace a damaged one.
        while (!proxy || Failed(ResultOf([&] { OpenAnalyzer(); }))) {
            proxy.reset();
            host.Task().Close();
            if (Succeeded(host.Start(settings)))
                proxy = host.Task().GetProxy();
        }
        serving.Begin();
        open.Begin();
        fewProxies = false;
    }

    void End(Ending ending)
    {
        if (ending == Ending::LastProxy) {
            // Whoever still gets a proxy must be served to the end.
            open.End();
            // The callers' proxies keep the task open too, so they must become rare before it can
            // close by itself.
            fewProxies = true;
            proxy.reset();
            while (!host.Task().IsClosed())
                Dawdle();
            serving.End();
            return;
        }
        // Both calms end before the stop goes out. Ended later, they would still seem to hold for
        // a call that the stop made fail.
        serving.End();
        open.End();
        if (ending == Ending::StopMessage)
            StopServices();
        // The approval hook clears the flag when a detection reaches it. This thread keeps judging
        // a phishing page until that has happened.
        for (stopFromACall = ending == Ending::StopMessageFromACall; stopFromACall;)
            ResultOf([&] { JudgePage(test::kPhishingPage); });
        EXPECT_EQ(host.Task().Close(), kOk);
        proxy.reset();
    }

    void FillCache()
    {
        Start();
        Verdict verdict;
        OpenAnalyzer()->GetVerdict(kCloudPhishingUrl, &verdict);
        proxy.reset();
        host.Task().Close();
    }

    std::jthread Repeat(void (Soak::*step)())
    {
        return std::jthread([this, step](const std::stop_token& stop) {
            while (!stop.stop_requested())
                (this->*step)();
        });
    }

    void Run(std::uint32_t cloudTimeoutMs)
    {
        FillCache();
        // The threads read settings and impatient without a lock, so both are set before the first
        // thread starts.
        settings.cloudTimeoutMs = cloudTimeoutMs;
        impatient = cloudTimeoutMs != UINT32_MAX;

        // The first, so that it answers until the callers have ended.
        const std::jthread cloud = Repeat(&Soak::AnswerLate);
        const std::jthread updater = Repeat(&Soak::Update);
        const std::jthread administrator = Repeat(&Soak::Administer);
        // Locals are destroyed in reverse order, and a jthread's destructor stops and joins it.
        // The callers thus end first and the cloud last.
        std::array<std::jthread, kCallers> callers;
        for (std::jthread& caller : callers)
            caller = Repeat(&Soak::Call);

        for (int task = 0; task < kTasks && !HasFailure(); ++task) {
            StartServing();
            // Both goals count from now: with 1000 passes done and 40 drawn, the task lasts at
            // least until 1040.
            const std::size_t errands = errandsRun + Random(kMaxErrandsPerTask);
            const std::size_t updates = lastWritten + Random(kMaxUpdatesPerTask);
            while (errandsRun < errands || lastWritten < updates)
                Dawdle();
            End(kEndings[task % std::size(kEndings)]);
        }
    }

    // Must stay above damaged, whose first entry is cut from editions[0].
    const std::array<std::string, 2> editions = test::Editions();
    // The last is refused only at its last file, and its settings would silence every detection.
    const std::array<std::string, 3> damaged = {
        editions[0].substr(0, editions[0].size() / 2), packing::SqueezeDatabase("no container"),
        packing::SqueezeDatabase(test::SampleDatabase().Replace("cfg.txt", "").Drop("web.neur").Pack())};

    Calm serving; // every call through a proxy succeeds
    Calm open;    // so does every call of the host, and the engine is built
    std::atomic<unsigned> lastWritten = 0;
    std::atomic<unsigned> lastLoaded = 0;
    std::atomic<std::size_t> errandsRun = 0;
    std::atomic<bool> stopFromACall = false;
    std::atomic<bool> fewProxies = true; // so that there can be a last one
    bool impatient = false;
};

TEST_F(Soak, WithCallersWhoWaitForTheCloud)
{
    Run(UINT32_MAX);
}

TEST_F(Soak, WithCallersWhoGiveUpOnTheCloud)
{
    Run(1);
}

} // namespace
