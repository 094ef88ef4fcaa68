/*
 * These tests cover text and buffers that take their memory and conversions from the host, and the
 * trace lines built from them. Hooks in the fixture count or fail the host's calls, which shows
 * when memory is taken and what survives a failure. Traced also collects the lines that reach the
 * trace hook. The static assertions check formats while compiling, and the last test runs without
 * the fixture, and so without a host.
 */
#include "support/host_test.h"
#include "support/thrown.h"
#include "velmar/mem_chunk.h"
#include "velmar/trace.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace velmar;
using namespace std::literals;
using host::HostCall;
using Text = test::HostTest;

TEST_F(Text, GrowsExactlyAtFirstAndThenByHalf)
{
    HostWideString text(u"1234");
    EXPECT_EQ(text.capacity(), 4u);
    text.Assign("123456", CodePage::Host);
    // The needed length of 6 does not fit into 4, and the new capacity is that length and half of
    // it again: 6 + 3 = 9.
    EXPECT_EQ(text.capacity(), 9u);
    // The source is part of the text being overwritten, so assigning must cope with overlap. The
    // shorter result keeps the capacity.
    text.Assign(text.view().substr(4));
    EXPECT_EQ(text.c_str(), u"56"sv);
    EXPECT_EQ(text.capacity(), 9u);
}

TEST_F(Text, AnEmptyViewIsNotReadUpToATerminator)
{
    HostWideString text(u"old");
    // The view has length 0 but points at readable characters. Taking 0 to mean "up to the
    // terminator" would copy the whole word.
    text.Assign("unrelated"sv.substr(0, 0), CodePage::Client);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(text.Matches(u"unrelated"sv.substr(0, 0)));
    EXPECT_EQ(cCharBuff<256>(HostWideString(), CodePage::Host).view(), "");
}

TEST_F(Text, TheHostsMarkersAreNoLimitOnTheLength)
{
    // 0x10010 characters are more than 16 bits can count, so a length or position cut to 16 bits
    // would show up below.
    std::u16string path(0x10010, u'a');
    const HostWideString plain(path);
    EXPECT_TRUE(plain.Matches(path));
    // This text differs from the other in its last character only, so the comparison has to go all
    // the way to the end.
    EXPECT_FALSE(plain.Matches(path.substr(1) + u'b'));
    EXPECT_EQ(plain.FindLastOf(u"\\/"), std::nullopt);
    EXPECT_EQ(cCharBuff<256>(plain, CodePage::Host).view().size(), path.size());

    path[3] = u'\\';
    path[0xFFFE] = u'/';
    HostWideString name(path);
    ASSERT_EQ(name.FindLastOf(u"\\/"), 0xFFFEu);
    // Removes everything up to and including the separator at 0xFFFE. 0x10010 - 0xFFFF leaves 0x11
    // characters. The number 0xFFFF is a plain count here, unlike kWholeText below.
    name.EraseFront(0xFFFF);
    EXPECT_EQ(name.c_str(), std::u16string(0x11, u'a'));
    name.EraseFront(kWholeText);
    EXPECT_TRUE(name.empty());
}

TEST_F(Text, WhatTheHostFailsThrowsAndKeepsTheOldText)
{
    // Made before the failures begin, because it needs memory itself. Its 300 characters are also
    // too many for the 256 bytes inside cCharBuff.
    const HostWideString longer(std::u16string(300, u'x'));
    HostWideString text(u"old");
    FailEvery(HostCall::Allocate);
    EXPECT_EQ(test::Thrown<HostError>([&] { text = longer; }), "Can't copy text: 80000041");
    EXPECT_THROW(text.Assign("much longer", CodePage::Host), HostError);
    EXPECT_THROW(cCharBuff<256>(longer, CodePage::Host), HostError);
    FailEvery(HostCall::Text);
    EXPECT_THROW(text.Assign(u"new"), HostError);
    EXPECT_THROW(text.FindLastOf(u"l"), HostError);
    // The short text fits into the buffer's own storage, so here it is the conversion that fails
    // and not an allocation.
    EXPECT_THROW(cCharBuff<256>(text, CodePage::Host), HostError);
    EXPECT_EQ(text.view(), u"old");
}

TEST_F(Text, ANarrowBufferAllocatesOnceAndOnlyBeyondItsOwnStorage)
{
    // With the terminator, 255 characters fill the 256 bytes exactly, and 256 characters are the
    // first to need the heap.
    for (const std::size_t length : {255, 256, 300}) {
        const HostWideString text(std::u16string(length, u'x'));
        int allocations = 0;
        host.Hooks().fail = [&](HostCall call) {
            allocations += call == HostCall::Allocate;
            return false;
        };
        const cCharBuff<256> narrow(text, CodePage::Host);
        // The hook refers to this round's counter, and the next round's text would call it after
        // the counter is gone.
        host.Hooks().fail = nullptr;
        EXPECT_EQ(narrow.c_str(), std::string(length, 'x'));
        EXPECT_EQ(allocations, length < 256 ? 0 : 1) << length;
    }
}

TEST_F(Text, ABufferKeepsItsContentsOnTheWayToTheHeapAndIsEmptyAfterAFailure)
{
    cBuff<char, 4> buffer;
    ASSERT_TRUE(buffer.Resize(4, false));
    std::memcpy(buffer.Data(), "abc", 4);
    // The step to 8 bytes leaves the 4 bytes of inner storage, and the step to 4000 grows the heap
    // block. kKeepSize then leaves the size at 4000.
    for (const std::uint32_t size : {8u, 4000u, cMemChunk::kKeepSize}) {
        ASSERT_TRUE(buffer.Reserve(size, true));
        EXPECT_STREQ(static_cast<char*>(buffer.Data()), "abc");
    }
    EXPECT_EQ(buffer.Size(), 4000u);

    FailEvery(HostCall::Allocate);
    EXPECT_FALSE(buffer.Resize(5000, true));
    // Asking to keep the contents does not help when growing fails: the buffer drops them and
    // gives its memory back.
    EXPECT_EQ(buffer.Size(), 0u);
    EXPECT_EQ(host.Outstanding().allocations, 0);
}

TEST_F(Text, AStringObjectIsReadUpToItsFirstZero)
{
    HostStringObject object;
    ASSERT_EQ(CreateStringObject(HostWideString(u"ab\0cd"sv), object), kOk);
    HostWideString text;
    text.Assign(*object);
    EXPECT_EQ(text.view(), u"ab");
}

class Traced : public test::HostTest
{
protected:
    Traced()
    {
        host.Hooks().trace = [this](uxa::trace_level_t, std::string_view line) { lines.emplace_back(line); };
    }

    std::vector<std::string> lines;
};

TEST_F(Traced, ExpandPathTracesAFailureAndThenKeepsThePath)
{
    HostWideString path(u"%Temp%\\bwd.dat");
    cTask& task = StandInTask();
    FailEachCallInTurn([&] { return ExpandPath(task, path); },
                       [&](result_t result, bool failed) {
                           EXPECT_EQ(Failed(result), failed);
                           EXPECT_EQ(path.view(), failed ? u"%Temp%\\bwd.dat"
                                                         : (host.TemporaryFolder() / "bwd.dat").u16string());
                           // Only the task may remain after a round, so whatever the expansion
                           // created on the way has been released, also on failure.
                           EXPECT_EQ(host.Outstanding().objects, 1) << "besides the task";
                       });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "CF\tBwX\tCan't expand string: %Temp%\\bwd.dat, error: Unspecified error");
}

static_assert(kSuitsTraceFormat<"%s %S %08X %terr 100%%", std::string, HostWideString, CodePage, bool>);
// Refused are a narrow string for %S, a string_view, which need not end in a zero, a 64-bit value
// for %d, too few or too many arguments, and %n, which would write to memory.
static_assert(!kSuitsTraceFormat<"%S", const char*>);
static_assert(!kSuitsTraceFormat<"%s", std::string_view>);
static_assert(!kSuitsTraceFormat<"%d", std::uint64_t>);
static_assert(!kSuitsTraceFormat<"%d %d", int>);
static_assert(!kSuitsTraceFormat<"%d", int, int>);
static_assert(!kSuitsTraceFormat<"%n", int>);

TEST_F(Traced, ALineHasThePrefixAndItsArgumentsAreNeverFormats)
{
    // Level 300 gets through and 301 does not. The percent signs inside the arguments come out
    // unchanged, the accented letter becomes two UTF-8 bytes, and the code page 1200 prints as
    // 000004B0.
    HostTrace<"%s|%S|%d|%08X|%terr">(nullptr, 300, "%s%n"s, HostWideString(u"\u00E9%S"), -1, CodePage::Utf16,
                                     kNotFound);
    HostTrace<"above the level">(nullptr, 301);
    TraceFormatted("%d%s", 7, ("%s" + std::string(2000, 'x')).c_str());
    // The second line is cut off: "7%s" and 1020 letters make 1023 characters, which with a
    // terminator fill 1024.
    EXPECT_EQ(lines, (std::vector{"CF\tBwX\t%s%n|\xC3\xA9%S|-1|000004B0|Not found"s,
                                  "CF\tBwX\t7%s" + std::string(1020, 'x')}));
}

// Without a host, functions that return a result give an error code, the constructor throws
// because it has nothing to return, and the time is 0. An empty string can still be made.
TEST(Unbound, NothingReachesAHost)
{
    EXPECT_EQ(HostTrace<"lost">(nullptr, 300), kUnexpected);
    EXPECT_EQ(HostWideString().Store(u"text"), kNotInitialized);
    EXPECT_THROW(HostWideString(u"text"), HostError);
    EXPECT_EQ(HostTime(), 0u);
}

} // namespace
