#pragma once

#include "host/local_host.h"

#include <gtest/gtest.h>

namespace test {

// A local host without a module, to which the test must give back all that it took. Link `local_host`.
class HostTest : public testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(host.Outstanding(), host::Usage{}); }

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
