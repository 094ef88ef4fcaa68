#pragma once

#include "host/local_host.h"

#include <gtest/gtest.h>

namespace test {

// A task that does nothing, for what a host does only for a task.
struct IdleTask final : velmar::cPrObjImpl<velmar::cTask>
{
    uxa::result_t ObjectInitDone() override { return uxa::kOk; }
    uxa::result_t ObjectPreClose() override { return uxa::kOk; }
    uxa::result_t MsgReceive(velmar::message_class_t, velmar::message_id_t, velmar::iObj*, velmar::iObj*,
                             velmar::iObj*, void*, std::uint32_t) override
    {
        return uxa::kOk;
    }
    uxa::result_t AccessProperty(velmar::property_id_t, velmar::HostPropertyRequest*) override
    {
        return uxa::kOk;
    }
    uxa::result_t SetSettings(const velmar::cSerializable*) override { return uxa::kOk; }
    uxa::result_t GetSettings(velmar::cSerializable*) override { return uxa::kOk; }
    uxa::result_t AskAction(std::uint32_t, velmar::cSerializable*) override { return uxa::kOk; }
    uxa::result_t SetState(velmar::TaskRequest) override { return uxa::kOk; }
    uxa::result_t GetStatistics(velmar::cSerializable*) override { return uxa::kOk; }
};

// A local host without a module, to which the test must give back all that it took, and whose terms it must
// keep. Link `local_host`.
class HostTest : public testing::Test
{
protected:
    void TearDown() override
    {
        host.Task().Close();
        EXPECT_EQ(host.Outstanding(), host::Usage{});
        EXPECT_EQ(host.TakeViolations(), std::vector<std::string>{});
    }

    // An IdleTask that the host made, for the test's time. Throws when it cannot be made.
    velmar::cTask& StandInTask()
    {
        host.Root().RegisterClass(23, 4024, 0, 0,
                                  [](std::uint32_t, velmar::iObj* heap, std::uint32_t, velmar::class_id_t) {
                                      return IdleTask::CreateOnHostHeap<IdleTask>(*heap);
                                  });
        velmar::ThrowIfFailed(host.Task().Create(), "the stand-in task");
        velmar::cTask* task = nullptr;
        host.Task().Call([&](velmar::cTask& created) {
            task = &created;
            return uxa::kOk;
        });
        return *task;
    }

    void FailEvery(host::HostCall failing)
    {
        host.Hooks().fail = [failing](host::HostCall call) { return call == failing; };
    }

    // Runs `action` with its first host call failing, then its second, and so on, and at last with none
    // failing. `check` gets the action's result and whether a call failed.
    template <class Action, class Check>
    void FailEachCallInTurn(Action action, Check check)
    {
        int failing = 0;
        for (bool failed = true; failed; ++failing) {
            SCOPED_TRACE(failing);
            int calls = 0;
            host.Hooks().fail = [&](host::HostCall call) {
                // An import is asked for only once, which would shift the later calls.
                return call != host::HostCall::Import && calls++ == failing;
            };
            const uxa::result_t result = velmar::ResultOf(action);
            host.Hooks().fail = nullptr;
            failed = calls > failing;
            check(result, failed);
        }
        EXPECT_GT(failing, 1) << "the action made no host call";
    }

    host::LocalHost host;
};

} // namespace test
