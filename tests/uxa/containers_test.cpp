/*
 * Checks how the strings, vectors, allocator and conversions use memory and treat odd input.
 * FakeAllocator plays the host's heap: it records the last size asked for and the live blocks, and
 * can be set to refuse. This shows when a block is taken, how large it is, and whether a failed
 * call left the container as it was. Capacities are compared exactly, so a changed growth rule
 * fails here.
 */
#include "support/fake_services.h"
#include "support/thrown.h"
#include "uxa/rtl/conversions.h"
#include "uxa/rtl/string.h"
#include "uxa/rtl/vector.h"

#include <gtest/gtest.h>

#include <string>

namespace uxa {
namespace {

TEST(Allocator, RefusesWhatDoesNotFit32BitsWithoutAskingTheHost)
{
    test::FakeAllocator host;
    const Allocator<std::uint64_t> allocator(&host);
    // With 8-byte elements the first count needs 2^32 bytes, one more than 32 bits can hold. The
    // second wraps to 8 bytes in 64-bit arithmetic, so a check made after multiplying would let it
    // through.
    for (const std::size_t count : {std::size_t{1} << 29, (std::size_t{1} << 61) + 1})
        EXPECT_THROW(static_cast<void>(allocator.allocate(count)), std::bad_alloc);
    EXPECT_EQ(host.lastSize, 0u);
}

TEST(Allocator, DoublingStopsAtTheLimit)
{
    // Doubling 0x80000000 gives 2^32, past 32 bits, so the limit is returned. Wide strings meet
    // theirs at half the count because a unit takes two bytes.
    EXPECT_EQ(DoubledOr(0x80000001u, 0x80000000u, string_t::max_size()), string_t::max_size());
    EXPECT_EQ(DoubledOr(0x40000001u, 0x40000000u, wstring_t::max_size()), wstring_t::max_size());
}

TEST(String, GrowsToTwiceItsCapacityOrToWhatIsNeeded)
{
    test::FakeAllocator host;
    string_t narrow("123456789012345", &host);
    EXPECT_EQ(host.liveBlocks, 0);
    // Fifteen characters fit inline. The sixteenth doubles the capacity to 30, and the block has
    // one more byte for the terminator.
    narrow.append("6");
    EXPECT_EQ(narrow.capacity(), 30u);
    EXPECT_EQ(host.lastSize, 31u);
    EXPECT_STREQ(narrow.c_str(), "1234567890123456");

    wstring_t wide(u"1234567");
    EXPECT_EQ(wide.append(u"8").capacity(), 14u);
    // 40 is more than twice 15, so the needed size wins.
    EXPECT_EQ(string_t().append(std::string(40, 'x')).capacity(), 40u);
}

TEST(String, TakesTextFromItself)
{
    string_t text("abcdefghij");
    std::string expected(text);
    for (int i = 0; i < 4; ++i) {
        // The lengths 20, 40, 80 and 160 each exceed the capacity at that point (15, 30, 60, 120).
        // Every append therefore moves to a new block while its source lies in the old one, which
        // must live until the copy is done.
        text.append(text);
        expected += expected;
        EXPECT_EQ(text.c_str(), expected);
    }
    // Source and target overlap: characters 2 to 6 move to 0 to 4.
    EXPECT_STREQ(text.assign(text.data() + 2, 5).c_str(), "cdefg");
}

TEST(String, OpensAGapInPlaceAndInANewBlock)
{
    // 8 + 2 characters still fit inline, while 8 + 40 need a block.
    for (const std::size_t gap : {2, 40}) {
        string_t text("headtail");
        text.resize_extra_at(gap, 4);
        std::fill_n(text.data() + 4, gap, '-');
        EXPECT_EQ(text.c_str(), "head" + std::string(gap, '-') + "tail");
    }
}

TEST(String, ResizeFillsWithZeros)
{
    string_t text("abc");
    text.resize(1);
    // Growing again must overwrite what the shorter text left behind in the buffer.
    text.resize(3);
    EXPECT_EQ(text.view(), std::string_view("a\0\0", 3));
}

TEST(String, IsUnchangedByAFailure)
{
    test::FakeAllocator host;
    string_t text("longer than the inline buffer", &host);
    const std::string big(100, 'x');
    host.exhausted = true;

    EXPECT_THROW(text.append(big), std::bad_alloc);
    EXPECT_THROW(text.assign(big), std::bad_alloc);
    EXPECT_THROW(text.resize(100), std::bad_alloc);
    // With 29 characters in place, one less than this makes a total of 0xFFFFFFFD, which passes
    // the length check and is refused by the host. This count itself fails the length check.
    const std::size_t tooMany = 0xFFFFFFFE - text.size();
    EXPECT_THROW(text.reserve_extra(tooMany - 1), std::bad_alloc);
    EXPECT_EQ(test::Thrown<std::length_error>([&] { text.reserve_extra(tooMany); }),
              "uxa::basic_string_t::reserve_extra()");
    EXPECT_EQ(test::Thrown<std::length_error>([&] { text.resize_extra_at(tooMany, 0); }),
              "uxa::basic_string_t::resize_extra_at");

    EXPECT_STREQ(text.c_str(), "longer than the inline buffer");
    EXPECT_EQ(text.capacity(), 30u);
    EXPECT_EQ(test::Thrown<std::length_error>([&] { wstring_t(u"", 0x80000000); }),
              "uxa::basic_string_t constructor");
}

TEST(String, ACopyUsesTheProcessHeapAndAMoveKeepsTheBlock)
{
    test::FakeAllocator host;
    string_t source("longer than the inline buffer", &host);
    const string_t copy(source);
    string_t moved("another text that has a block");
    moved = std::move(source);
    // The one live block is the source's, now owned by `moved`; the copy took none from this host.
    EXPECT_EQ(host.liveBlocks, 1);
    EXPECT_EQ(moved, copy);

    moved = string_t("short");
    EXPECT_EQ(host.liveBlocks, 0);
    EXPECT_STREQ(moved.c_str(), "short");
}

TEST(Vector, GrowsToTwiceItsSizeOrToWhatIsNeeded)
{
    vector_t<std::uint16_t> values(3);
    values.resize(3);
    values.push_back(7);
    EXPECT_EQ(values.capacity(), 6u);
    // Four elements plus three need 7, over the capacity of 6. Growth doubles the size, 4, not the
    // capacity, and so gives 8.
    values.insert(values.begin() + 1, 3, 9);
    EXPECT_EQ(values.capacity(), 8u);
    values.insert(values.begin(), 1, 5);
    EXPECT_EQ(std::vector(values.begin(), values.end()),
              (std::vector<std::uint16_t>{5, 0, 9, 9, 9, 0, 0, 7}));

    vector_t<std::uint8_t> bytes;
    bytes.resize(5);
    EXPECT_EQ(bytes.capacity(), 5u);
}

TEST(Vector, TakesItsOwnElementWhileGrowingAndIsUnchangedByAFailure)
{
    test::FakeAllocator host;
    // The count reserves room without adding elements, so the second push_back has to grow while
    // its argument lies in the old block.
    vector_t<string_t> texts(1, &host);
    texts.push_back("longer than the inline buffer");
    texts.push_back(texts[0]);
    EXPECT_EQ(texts[1], "longer than the inline buffer");
    const vector_t<string_t> before = texts;

    EXPECT_THROW(texts.insert(texts.end(), SIZE_MAX, "x"), std::bad_alloc);
    host.exhausted = true;
    EXPECT_THROW(texts.push_back("x"), std::bad_alloc);
    EXPECT_EQ(texts, before);
    EXPECT_EQ(texts.capacity(), 2u);
}

TEST(Conversions, MapBytesToUnitsAndRefuseZero)
{
    EXPECT_EQ(NarrowToWide("a\xE9\xFF"), u"a\u00E9\u00FF");
    EXPECT_EQ(StdToFrameworkNarrow("a\xE9\xFF"), "a\xE9\xFF");
    // The explicit length keeps the zero inside the view; a plain literal would end at "a".
    EXPECT_EQ(test::Thrown<std::bad_cast>([&] { NarrowToWide({"a\0b", 3}); }), "bad cast");
    EXPECT_EQ(test::Thrown<std::bad_cast>([&] { StdToFrameworkNarrow({"a\0b", 3}); }), "bad cast");

    // A lone surrogate and a zero are copied as they are, unlike in the conversions above.
    const char16_t units[] = {0xD800, 0, u'x'};
    wstring_t wide(u"replaced");
    AssignUtf16Range(std::begin(units), std::end(units), wide);
    EXPECT_EQ(wide, std::u16string_view(units, 3));
}

} // namespace
} // namespace uxa
