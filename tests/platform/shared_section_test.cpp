#include "platform/shared_section.h"

#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// A lock that excluded readers from each other would keep the first reader waiting here for ever.
TEST(SharedSection, ReadersHoldItAtOnce)
{
    SharedSection section;
    constexpr int kReaders = 4;
    std::latch allInside(kReaders);
    std::vector<std::future<void>> readers;
    readers.reserve(kReaders);
    for (int reader = 0; reader < kReaders; ++reader) {
        readers.push_back(std::async(std::launch::async, [&] {
            const SharedLock shared(section);
            allInside.arrive_and_wait();
        }));
    }
    for (std::future<void>& reader : readers)
        reader.get();
}

TEST(SharedSection, TheExclusiveOwnerEntersAgainEitherWay)
{
    SharedSection section;
    {
        const std::scoped_lock outer(section);
        const std::scoped_lock inner(section);
        const SharedLock shared(section);
    }
    std::async(std::launch::async, [&] { const SharedLock shared(section); }).get();
    std::async(std::launch::async, [&] { const std::scoped_lock lock(section); }).get();
}

// Readers on every processor see the two halves of each write together.
TEST(SharedSection, AWriterHasItAlone)
{
    SharedSection section;
    int first = 0;
    int second = 0;
    constexpr int kRounds = 2000;
    const auto write = [&] {
        for (int round = 0; round < kRounds; ++round) {
            const std::scoped_lock lock(section);
            ++first;
            std::this_thread::yield();
            ++second;
        }
    };
    const auto read = [&] {
        int torn = 0;
        for (int round = 0; round < kRounds; ++round) {
            const SharedLock shared(section);
            torn += first != second ? 1 : 0;
        }
        return torn;
    };
    std::future<void> writers[] = {std::async(std::launch::async, write),
                                   std::async(std::launch::async, write)};
    const unsigned readerCount = std::max(4U, std::thread::hardware_concurrency());
    std::vector<std::future<int>> readers;
    readers.reserve(readerCount);
    for (unsigned reader = 0; reader < readerCount; ++reader)
        readers.push_back(std::async(std::launch::async, read));
    for (std::future<int>& reader : readers)
        EXPECT_EQ(reader.get(), 0);
    for (const std::future<void>& writer : writers)
        writer.wait();
    EXPECT_EQ(first, 2 * kRounds);
    EXPECT_EQ(second, 2 * kRounds);
}

} // namespace
} // namespace platform
