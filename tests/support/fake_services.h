#pragma once

#include "uxa/rtl/objbase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The framework services for tests of the layers below the host. Each fails the test if it is destroyed while
// a reference or a block is still out. Any thread may call the interfaces; set the knobs before that.
namespace test {

// An object that lives in a test's scope and only counts its references.
template <class I>
class Scoped : public I
{
public:
    ~Scoped() { EXPECT_EQ(References(), 0u) << "a reference was kept"; }

    std::uint32_t AddRef() override { return m_references.Increment(); }
    std::uint32_t Release() override { return m_references.Decrement(); }
    uxa::result_t QueryInterface(uxa::iid_t iid, void** object) override
    {
        return uxa::InterfaceMap<I>::Query(this, iid, object);
    }

    std::uint32_t References() const { return m_references.Value(); }

private:
    uxa::ReferenceCount m_references{0};
};

class FakeAllocator : public Scoped<uxa::IAllocator>
{
public:
    ~FakeAllocator() { EXPECT_EQ(liveBlocks, 0) << "a block was kept"; }

    void* Alloc(std::uint32_t size) override
    {
        lastSize = size;
        if (exhausted)
            return nullptr;
        ++liveBlocks;
        return std::malloc(size);
    }

    void Free(void* block) override
    {
        --liveBlocks;
        std::free(block);
    }

    bool exhausted = false;
    std::atomic<int> liveBlocks = 0;
    std::atomic<std::uint32_t> lastSize = 0;
};

struct TracedLine
{
    uxa::trace_level_t level;
    std::string text;

    friend bool operator==(const TracedLine&, const TracedLine&) = default;
    friend std::ostream& operator<<(std::ostream& stream, const TracedLine& line)
    {
        return stream << line.level << ' ' << testing::PrintToString(line.text);
    }
};

class FakeTracer : public Scoped<uxa::ITracer>
{
public:
    ~FakeTracer() { EXPECT_TRUE(m_open.empty()) << "a line was never committed"; }

    uxa::result_t GetBuffer(uxa::trace_level_t level, char** buffer, std::uint32_t size) override
    {
        if (*buffer ? size > maxSize : level > maxLevel) {
            if (!*buffer || !grantsNothing)
                return uxa::kFalse;
            *buffer = nullptr;
            return uxa::kOk;
        }
        const std::scoped_lock lock(m_mutex);
        m_sizes.push_back(size);
        // Every buffer is a new block of the exact size, so that the sanitizers see a stale or stray write.
        OpenLine line{level, std::vector<char>(size)};
        if (*buffer) {
            EXPECT_EQ(level, uxa::kTraceEnlarge);
            const OpenLine& old = m_open.at(*buffer);
            line.level = old.level;
            std::copy_n(old.bytes.begin(), std::min<std::size_t>(old.bytes.size(), size), line.bytes.begin());
            m_open.erase(*buffer);
        }
        *buffer = line.bytes.data();
        m_open.emplace(*buffer, std::move(line));
        return uxa::kOk;
    }

    uxa::result_t CommitBuffer(char* buffer, std::uint32_t length) override
    {
        const std::scoped_lock lock(m_mutex);
        m_lines.push_back({m_open.at(buffer).level, std::string(buffer, length)});
        m_open.erase(buffer);
        return uxa::kOk;
    }

    // The lines committed, and the buffer sizes granted, since the last call.
    std::vector<TracedLine> TakeLines() { return Take(m_lines); }
    std::vector<std::uint32_t> TakeSizes() { return Take(m_sizes); }

    uxa::trace_level_t maxLevel = uxa::kTraceVerbose;
    std::uint32_t maxSize = UINT32_MAX;
    // Answers a request to enlarge a line beyond maxSize with success and no buffer, in place of a refusal.
    bool grantsNothing = false;

private:
    struct OpenLine
    {
        uxa::trace_level_t level;
        std::vector<char> bytes;
    };

    template <class T>
    T Take(T& collected)
    {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(collected, {});
    }

    std::mutex m_mutex;
    std::map<char*, OpenLine> m_open;
    std::vector<TracedLine> m_lines;
    std::vector<std::uint32_t> m_sizes;
};

// Starts with an allocator and a tracer, and refuses what it does not have with kNotFound.
class FakeLocator : public Scoped<uxa::IServiceLocator>
{
public:
    uxa::result_t GetInterface(uxa::iid_t iid, std::uint32_t, void** object) override
    {
        const auto service = services.find(iid);
        if (service == services.end())
            return uxa::kNotFound;
        *object = uxa::objptr_t<uxa::IObject>(service->second).detach();
        return uxa::kOk;
    }

    FakeAllocator allocator;
    FakeTracer tracer;
    std::map<uxa::iid_t, uxa::IObject*> services{{uxa::IAllocator::kIid, &allocator},
                                                 {uxa::ITracer::kIid, &tracer}};
};

} // namespace test
