#include "support/host_test.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

namespace {

using namespace velmar;

// What the scripted task does and what became of it.
struct Script
{
    // Stands for the bridge's lock: held while the task asks to be closed, and taken when it is closed, after
    // which it asks no more.
    std::recursive_mutex bridge;
    bool detached = false;
    std::atomic<int> calls = 0;
    std::atomic<int> closes = 0;
    uxa::IObject* proxy = nullptr;
    std::function<void()> duringCall = [] {};
    std::function<void()> duringClose = [] {};
};

Script* script = nullptr;

struct ScriptedTask final : cPrObjImpl<cTask>
{
    result_t ObjectInitDone() override { return kNotReady; }
    result_t ObjectPreClose() override
    {
        script->duringClose();
        const std::scoped_lock lock(script->bridge);
        EXPECT_EQ(script->calls, 0);
        script->detached = true;
        ++script->closes;
        return kFalse;
    }
    result_t AccessProperty(property_id_t id, HostPropertyRequest* request) override
    {
        if (id != kProxyObjectProperty)
            return kOk;
        std::memcpy(request->cursor, &script->proxy, sizeof(void*));
        return Run();
    }
    result_t SetState(TaskRequest) override { return Run(); }

    result_t MsgReceive(message_class_t, message_id_t, iObj*, iObj*, iObj*, void*, std::uint32_t) override
    {
        return kOk;
    }
    result_t SetSettings(const cSerializable*) override { return kOk; }
    result_t GetSettings(cSerializable*) override { return kOk; }
    result_t AskAction(std::uint32_t, cSerializable*) override { return kOk; }
    result_t GetStatistics(cSerializable*) override { return kOk; }

    static result_t Run()
    {
        ++script->calls;
        script->duringCall();
        --script->calls;
        return kOk;
    }
};

class Closing : public test::HostTest
{
protected:
    Closing()
    {
        script = &scripted;
        host.Root().RegisterClass(23, 4024, 0, 0, [](std::uint32_t, iObj* heap, std::uint32_t, class_id_t) {
            return ScriptedTask::CreateOnHostHeap<ScriptedTask>(*heap);
        });
        Create();
    }

    void Create()
    {
        scripted.detached = false;
        ASSERT_EQ(task.Create(), kOk);
        task.Call([this](cTask& created) {
            handle = &created;
            return kOk;
        });
    }

    void LastProxyGoes()
    {
        const std::scoped_lock lock(scripted.bridge);
        if (!scripted.detached) {
            EXPECT_EQ(task.Manager()->ReleaseTask(0, handle), kOk);
        }
    }

    Script scripted;
    host::HostedTask& task = host.Task();
    cTask* handle = nullptr;
};

TEST_F(Closing, ARequestOfAnIdleTaskIsMetAtOnceAndOnlyOnce)
{
    EXPECT_EQ(task.Create(), kHostAlreadyExists);
    LastProxyGoes();
    EXPECT_TRUE(task.IsClosed());
    EXPECT_EQ(task.SetState(TaskRequest::Run), kHostNotInitialized);
    EXPECT_EQ(task.Close(), kFalse);
    EXPECT_EQ(scripted.closes, 1);
}

TEST_F(Closing, ARequestDuringACallWaitsForItsEndWithoutBlockingTheRequester)
{
    scripted.duringCall = [&] {
        std::thread([&] { LastProxyGoes(); }).join();
        EXPECT_EQ(scripted.closes, 0);
    };
    EXPECT_EQ(task.SetState(TaskRequest::Run), kOk);
    EXPECT_EQ(scripted.closes, 1);
}

TEST_F(Closing, ARequestThatANewProxyOvertakesIsDropped)
{
    scripted.proxy = &host.Locator();
    scripted.duringCall = [&] { LastProxyGoes(); };
    EXPECT_TRUE(task.GetProxy());
    EXPECT_FALSE(task.IsClosed());

    scripted.proxy = nullptr;
    EXPECT_FALSE(task.GetProxy());
    EXPECT_TRUE(task.IsClosed());
}

TEST_F(Closing, ARequestDuringTheOwnersCloseDoesNotWaitForIt)
{
    scripted.duringClose = [&] { std::thread([&] { LastProxyGoes(); }).join(); };
    EXPECT_EQ(task.Close(), kFalse);
    EXPECT_EQ(scripted.closes, 1);
}

TEST_F(Closing, TheOwnerLetsNoNewCallInAndWaitsForTheOneInProgress)
{
    std::thread owner;
    scripted.duringCall = [&] {
        owner = std::thread([&] { task.Close(); });
        while (Succeeded(task.SetTaskManager()))
            std::this_thread::yield();
        EXPECT_EQ(scripted.closes, 0);
    };
    task.SetState(TaskRequest::Run);
    owner.join();
    EXPECT_EQ(scripted.closes, 1);
}

TEST_F(Closing, CallersOwnersAndTheLastProxyMayAllRace)
{
    constexpr int kRounds = 200;
    for (int round = 1; round <= kRounds; ++round) {
        std::latch start(4);
        const auto racer = [&](auto action) {
            return std::jthread([&start, action] {
                start.arrive_and_wait();
                action();
            });
        };
        const auto close = [&] {
            task.Close();
            EXPECT_EQ(scripted.closes, round);
        };
        {
            const std::jthread racers[] = {racer(close), racer(close), racer([&] { LastProxyGoes(); }),
                                           racer([&] { task.SetState(TaskRequest::Run); })};
        }
        Create();
    }
    task.Close();
}

TEST_F(Closing, AFailedStartClosesTheTask)
{
    task.Close();
    EXPECT_EQ(host.Start("database"), kNotReady);
    EXPECT_EQ(scripted.closes, 2);
}

TEST_F(Closing, TheModuleStaysWhileOneOfItsObjectsHoldsAService)
{
    uxa::objptr_t<uxa::IServiceLocator> held = &host.Locator();
    EXPECT_FALSE(host.Unload());
    EXPECT_TRUE(task.IsClosed());
    held.reset();
    EXPECT_TRUE(host.Unload());
    EXPECT_EQ(task.Create(), kHostNotFound);
}

} // namespace
