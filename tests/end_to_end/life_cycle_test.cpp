/*
 * Takes the module through loading, creation, start, use, closing and unloading, and checks the
 * result codes and trace of each stage, in good order and with host calls failing. Some tests use
 * the fixture's Start, which also obtains the proxy; others call Create, SetTaskManager, Init and
 * GetProxy one by one to stop in between. The later tests go below the typed wrappers to the
 * property, state and message calls, and pass them short buffers, wrong records and unknown ids.
 */
#include "support/damaged_png.h"
#include "support/hosted_module.h"
#include "support/libgd_messages.h"
#include "velmar/records/statistics.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace anti_phishing_facade;
using namespace velmar;
using host::HostCall;
using test::TracedLine;
using Lines = std::vector<TracedLine>;

struct LifeCycle : testing::Test, test::HostedModule
{
    result_t Access(property_id_t id, HostPropertyRequest& request)
    {
        // The request is changed in place: a served read moves its cursor on by the size of the
        // value and leaves the remaining room for the next one.
        return host.Task().Call([&](auto& task) { return task.AccessProperty(id, &request); });
    }
};

TEST_F(LifeCycle, RunsFromLoadingToUnloadingTwice)
{
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(test::IsModuleLoaded());
        Start();
        EXPECT_EQ(JudgePage(test::kPhishingPage), Verdict(DetectSource::Heuristic));
        EXPECT_EQ(JudgePage(test::kHarmlessPage), Verdict());
        EXPECT_EQ(host.Task().Close(), kOk);
        // Close leaves this reference to an object of the module standing, so it must go before
        // the module's code is unloaded.
        proxy.reset();
        EXPECT_TRUE(host.Unload());
        EXPECT_FALSE(test::IsModuleLoaded());
        host.Load(test::ModulePath());
    }
    EXPECT_EQ(TakeTrace(), Lines{});
}

TEST_F(LifeCycle, LeavesLibgdsErrorHandlerToTheHost)
{
    std::string damaged(test::kPngThatLibgdReports);
    const test::LibgdMessages hostsHandler;
    Start();
    EXPECT_EQ(OpenMail()->AddImage(host.CreateStream(damaged).get()), kOk);
    EXPECT_FALSE(hostsHandler.Take().empty());

    // Decodes the same picture without the module. The message must again reach the handler
    // installed above, so the module has not left another in its place.
    EXPECT_FALSE(gdImageCreateFromPngPtr(static_cast<int>(damaged.size()), damaged.data()));
    EXPECT_FALSE(hostsHandler.Take().empty());
}

TEST_F(LifeCycle, TheEntryIgnoresEveryOtherReason)
{
    // The module is loaded already, so this adds a reference to the same library, and dlclose
    // drops just that one.
    void* module = dlopen(test::ModulePath().c_str(), RTLD_NOW);
    auto* entry = reinterpret_cast<PluginEntryFunction*>(dlsym(module, "PluginEntry"));
    for (const std::uint32_t reason : {0, 1, 2, 3, 101})
        EXPECT_EQ(entry(nullptr, reason, nullptr), 1u);
    dlclose(module);
    Start();
}

TEST_F(LifeCycle, StartAndCloseAreTracedInOrder)
{
    host.Hooks().traceLevel = 500;
    ASSERT_EQ(host.Task().Create(), kOk);
    host.Task().SetTaskManager();
    EXPECT_EQ(host.Task().Init(), kOk);
    // The returned proxy dies at the end of this statement. It was the last client, so the task
    // closes itself: no Close is called, yet the trace below runs through the whole close.
    host.Task().GetProxy();

    EXPECT_TRUE(host.Task().IsClosed());
    EXPECT_EQ(TakeTrace(),
              (Lines{
                  {500, "CF\tBwX\tObjectInitDone: start"},
                  {500, "CF\tBwX\tObjectInitDone: end: No error"},
                  {500, "CF\tBwX\tObjectPreClose: start"},
                  {400, "CF\tBwX\tCBaitwatch::DetachProxyObject: detach server"},
                  {400, "CF\tBwX\tCBaitwatch::WaitForProxyObjectLocks: wait..."},
                  {400, "CF\tBwX\tCBaitwatch::WaitForProxyObjectLocks: no active clients"},
                  {400, "CF\tBwX\tCBaitwatch::CloseProxyClient: server detached"},
                  {400, "CF\tBwX\tReleaseInternalServices: Stop internal services..."},
                  {400, "CF\tBwX\tReleaseInternalServices: Internal services stopped (No error)"},
                  {500, "CF\tBwX\tObjectPreClose: end: No error"},
                  {400, "CF\tBwX\tCBaitwatch::OnClientObjectClose: self-destroyed (No error)"},
              }));
}

TEST_F(LifeCycle, WithoutATaskManagerInitFailsAndCanBeRepeated)
{
    ASSERT_EQ(host.Task().Create(), kOk);
    EXPECT_EQ(host.Task().Init(), kInvalidArgument);
    EXPECT_FALSE(host.Task().GetProxy());
    EXPECT_EQ(TakeTrace(), (Lines{{300, "CF\tBwX\tObjectInitDone: tm is not set!"},
                                  {300, "CF\tBwX\tCBaitwatch::GetProxyObject: Can't get proxy object!"}}));

    // The failed Init leaves the object usable: the same task gets its manager and Init runs
    // again, without another Create.
    host.Task().SetTaskManager();
    EXPECT_EQ(host.Task().Init(), kOk);
    EXPECT_TRUE(host.Task().GetProxy());
}

TEST_F(LifeCycle, InitReturnsItsFirstFailureAndHandsOutNoProxy)
{
    const struct
    {
        HostCall failing;
        int skipped;
        // The code returned and the one traced can differ: 0x80000100 appears in a line as
        // 8000004B, or as -2147483573, which is the same number in signed decimal.
        result_t result;
        std::string line;
    } rows[] = {
        {HostCall::CreateObject, 1, kUnspecifiedError,
         "ObjectInitDone: Can't create HashMD5: Unspecified error"},
        {HostCall::GetService, 0, kUnspecifiedError, "ObjectInitDone: Can't get: AntiPhishingService"},
        {HostCall::RegisterHandler, 1, kUnspecifiedError,
         "ObjectInitDone: Can't register E7928D7D message handler (Unspecified error)!"},
        {HostCall::GetProperty, 0, kNotSupported, "ObjectInitDone: propGetPtr(pgSERVICE_LOCATOR) fail!"},
        {HostCall::GetInterface, 0, MakeResult(0x80000100),
         "ObjectInitDone: GetInterface webnetstat::IWebNetStat2 fail: -2147483573"},
        {HostCall::GetInterface, 1, MakeResult(0x80000100),
         "ObjectInitDone: GetInterface ITemporaryIoFactory fail: 8000004B"},
        {HostCall::SendMessage, 0, kUnspecifiedError,
         "Can't expand string: %Temp%\\bwd.dat, error: Unspecified error"},
        {HostCall::Text, 0, MakeResult(0x80000060),
         "ObjectInitDone has failed. Exception: Can't assign text: 8000004B"},
    };
    host.Hooks().traceLevel = 500;
    for (const auto& row : rows) {
        ASSERT_EQ(host.Task().Create(), kOk);
        host.Task().SetTaskManager();
        // Drops what the last row's Close traced, so that index 1 below is the line right after
        // "ObjectInitDone: start".
        TakeTrace();
        int seen = 0;
        // Spares the first calls of the kind and fails each later one: with skipped at 1, the
        // second CreateObject is the first to fail.
        host.Hooks().fail = [&](HostCall call) { return call == row.failing && seen++ >= row.skipped; };
        EXPECT_EQ(host.Task().Init(), row.result) << row.line;
        // Close must run undisturbed, and the hook must not outlive seen.
        host.Hooks().fail = nullptr;
        EXPECT_EQ(TakeTrace().at(1).text, "CF\tBwX\t" + row.line);
        EXPECT_FALSE(host.Task().GetProxy()) << row.line;
        host.Task().Close();
    }
}

TEST_F(LifeCycle, ASecondInitLeavesOlderProxiesWorkingUntilClose)
{
    Start();
    EXPECT_EQ(host.Task().Init(), kUnexpected);
    EXPECT_TRUE(host.Task().GetProxy());
    EXPECT_TRUE(JudgePage(test::kPhishingPage).detected);

    EXPECT_EQ(host.Task().Close(), kOk);
    // The fixture still holds its proxy, which stays callable after Close but answers with a
    // failure.
    uxa::objptr_t<IPlainUrlAnalyzer> analyzer;
    EXPECT_EQ(Proxy<IPlainUrlAnalyzerFactory>()->CreateAnalyzer(nullptr, AnalysisMode::Both, analyzer.put()),
              kUnspecifiedError);
}

TEST_F(LifeCycle, CloseRunsEveryStepAndReturnsTheFirstFailure)
{
    Start();
    host.Hooks().fail = [](HostCall call) { return call == HostCall::ReleaseService; };
    EXPECT_EQ(host.Task().Close(), kUnspecifiedError);
    EXPECT_EQ(
        TakeTrace(),
        (Lines{
            {300, "CF\tBwX\tReleaseInternalServices: Can't release Antiphishing Service: Unspecified error!"},
            {300, "CF\tBwX\tObjectPreClose: Can't stop internal services: Unspecified error!"}}));

    Start();
    // Fails the first unsubscription alone: std::exchange gives true once, and the && keeps other
    // calls from using it up. What follows succeeds, yet Close must still return that failure.
    host.Hooks().fail = [first = true](HostCall call) mutable {
        return call == HostCall::UnregisterHandler && std::exchange(first, false);
    };
    EXPECT_EQ(host.Task().Close(), kUnspecifiedError);
    EXPECT_EQ(TakeTrace(), (Lines{{300, "CF\tBwX\tObjectPreClose: Can't unsubscribe from A4094CA0 requests: "
                                        "Unspecified error!"}}));
}

TEST_F(LifeCycle, APropertyWithoutRoomIsNeitherReadNorWritten)
{
    // host.Start takes no proxy. Since releasing the last proxy closes the task, one handed out by
    // mistake below would show in IsClosed at the end.
    ASSERT_EQ(host.Start(settings), kOk);
    const host::Usage before = host.Outstanding();
    std::uint8_t buffer[sizeof(void*)] = {};
    for (const property_id_t id : {kTaskManagerProperty, kProxyObjectProperty}) {
        HostPropertyRequest sizeOnly;
        EXPECT_EQ(Access(id, sizeOnly), kOk);
        EXPECT_EQ(sizeOnly.size, sizeof(void*));

        // One byte short: the value must not be written in part, and the cursor must stay where it
        // was.
        HostPropertyRequest tooSmall{buffer, sizeof(buffer) - 1};
        EXPECT_EQ(Access(id, tooSmall), kBufferTooSmall);
        EXPECT_EQ(tooSmall.cursor, buffer);

        HostPropertyRequest ignored{buffer, sizeof(buffer), 0, HostPropertyRequest::kIgnore};
        EXPECT_EQ(Access(id, ignored), kOk);
        EXPECT_EQ(ignored.size, 0u);
    }
    // On the heap, where a read beyond the end is seen.
    const auto shortBuffer = std::make_unique<std::uint8_t[]>(sizeof(void*) - 4);
    HostPropertyRequest write{shortBuffer.get(), sizeof(void*) - 4, 0, 7};
    EXPECT_EQ(Access(kTaskManagerProperty, write), kBufferTooSmall);
    EXPECT_EQ(write.cursor, shortBuffer.get());
    // The size comes back as what is needed, not what was offered: 8 in place of 4 where pointers
    // have 8 bytes.
    EXPECT_EQ(write.size, sizeof(void*));
    HostPropertyRequest managerRead{buffer, sizeof(buffer)};
    EXPECT_EQ(Access(kTaskManagerProperty, managerRead), kOk);
    EXPECT_EQ(*reinterpret_cast<void**>(buffer), host.Task().Manager());
    EXPECT_FALSE(host.Task().IsClosed());
    EXPECT_EQ(host.Outstanding(), before);
}

TEST_F(LifeCycle, PropertiesFollowEachOtherInOneBuffer)
{
    Start();
    void* values[2] = {};
    HostPropertyRequest read{reinterpret_cast<std::uint8_t*>(values), sizeof(values)};
    EXPECT_EQ(Access(kTaskManagerProperty, read), kOk);
    EXPECT_EQ(Access(kProxyObjectProperty, read), kOk);
    // With pointers of 8 bytes the room shrinks from 16 to 8 and then to 0, so the third read
    // finds none.
    EXPECT_EQ(Access(kProxyObjectProperty, read), kBufferTooSmall);
    EXPECT_EQ(values[0], host.Task().Manager());
    const uxa::objptr_t<uxa::IObject> taken = static_cast<uxa::IObject*>(values[1]);
    EXPECT_TRUE(uxa::QueryInterface<IHttpSessionFactory>(taken.get()));

    HostPropertyRequest write{reinterpret_cast<std::uint8_t*>(values), sizeof(values), 0, 7};
    EXPECT_EQ(Access(kProxyObjectProperty, write), MakeResult(0x80000188));
    // No room is left in this request either, yet the answer is not kBufferTooSmall: an unknown id
    // is refused before the size matters.
    EXPECT_EQ(Access(kProxyObjectProperty + 1, read), MakeResult(0x80000188));
}

TEST_F(LifeCycle, TheStateFollowsTheRequests)
{
    ASSERT_EQ(host.Task().Create(), kOk);
    // The first 1 gives 0x27002 and its repeat kOk. The refused 3 leaves the state alone, as the
    // next 1 still gives kOk.
    const std::pair<std::uint32_t, result_t> steps[] = {
        {1, 0x27002}, {1, kOk}, {3, kInvalidArgument}, {1, kOk}, {2, 0x27002}, {4, 0x27002},
    };
    for (const auto& [request, result] : steps)
        EXPECT_EQ(host.Task().SetState(TaskRequest{request}), result) << request;

    host.Hooks().traceLevel = 500;
    // Stop is 4, the request that ended the table, so the state is 148 both before and after.
    host.Task().SetState(TaskRequest::Stop);
    EXPECT_EQ(TakeTrace(), (Lines{{500, "CF\tBwX\tSetState: 4 (current=148)"},
                                  {500, "CF\tBwX\tSetState: end: 4:148, No error"}}));
}

TEST_F(LifeCycle, RecordsOfTheWrongTypeAreRefused)
{
    Start();
    cBwatchStatistics statistics;
    EXPECT_EQ(host.Task().SetSettings(statistics), kUnexpected);
    // Call reaches the task's own method, where a null can be passed in place of a record.
    EXPECT_EQ(host.Task().Call([](auto& task) { return task.SetSettings(nullptr); }), kUnexpected);
    EXPECT_EQ(host.Task().GetStatistics(settings), kInvalidArgument);
    EXPECT_EQ(host.Task().Call([](auto& task) { return task.GetStatistics(nullptr); }), kInvalidArgument);
    EXPECT_EQ(TakeTrace(), (Lines{{300, "CF\tBwX\tSetSettings exception: settings param is incompatible"},
                                  {300, "CF\tBwX\tSetSettings exception: settings param is null"},
                                  {300, "CF\tBwX\tGetStatistics incompatible"},
                                  {300, "CF\tBwX\tGetStatistics NULL"}}));

    cUrlFilteringRequest request;
    request.url.Assign(kFilterPhishingUrl, CodePage::Host);
    EXPECT_EQ(host.Task().Send(kCheckUrlClass, kCheckUrl, statistics), kInvalidArgument);
    // The bytes of the right record are not enough; the message must carry it as a record.
    EXPECT_EQ(host.Task().Send(kCheckUrlClass, kCheckUrl, &request, sizeof(request)), kInvalidArgument);
    EXPECT_EQ(host.Task().Send(kCheckUrlClass, kCheckUrl + 1, request), kNotSupported);
    // These three classes pass over what they do not know and report kOk, where the URL check
    // above reports a failure.
    EXPECT_EQ(host.Task().Send(kCustomUrlAllowClass, kNoMessageId, request), kOk);
    EXPECT_EQ(host.Task().Send(kUpdaterClass, pm_COMPONENT_PREINSTALLED, request), kOk);
    EXPECT_EQ(host.Task().Send(kServicesClass, kStopServices + 1), kOk);
    // The same request, properly sent, is still denied: the stray messages have neither allowed
    // the URL nor stopped the service.
    EXPECT_EQ(host.Task().Send(kCheckUrlClass, kCheckUrl, request), kAccessDenied);
}

} // namespace
