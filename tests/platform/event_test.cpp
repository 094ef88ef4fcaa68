#include "platform/event.h"

#include <gtest/gtest.h>

#include <future>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(ManualResetEvent, StaysSignalledUntilReset)
{
    ManualResetEvent event;
    EXPECT_FALSE(event.Wait(1ms));
    event.Set();
    EXPECT_TRUE(event.Wait(0ms));
    EXPECT_TRUE(event.Wait(0ms));
    event.Reset();
    EXPECT_FALSE(event.Wait(0ms));
}

TEST(ManualResetEvent, ReleasesEveryWaiter)
{
    ManualResetEvent event;
    const auto wait = [&] { return event.Wait(std::chrono::milliseconds(0xFFFFFFFF)); };
    auto first = std::async(std::launch::async, wait);
    auto second = std::async(std::launch::async, wait);
    event.Set();
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
}

} // namespace
} // namespace platform
