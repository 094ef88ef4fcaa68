/*
 * Checks how values become text and how a trace line obtains its buffer. A stream writes into a
 * line, and the line asks the tracer for space and hands over the text when committed. FakeTracer
 * records the sizes requested and the finished lines, and can refuse a level, a size or the buffer
 * itself. A refusal loses what the line held so far, and later pieces start it afresh.
 */
#include "support/fake_services.h"
#include "uxa/rtl/trace.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace uxa {
namespace {

using Lines = std::vector<test::TracedLine>;
using enum TraceStream::Flags;

// The value, then "|" to show that the width holds only once.
template <class T>
std::string Formatted(T value, std::uint32_t flags = kDecimal, int width = 0, int precision = 6)
{
    // Each object uses the one before it, so the order of these three matters.
    test::FakeTracer tracer;
    TraceLine line(&tracer, kTraceError);
    TraceStream stream(line);
    stream.SetFlags(flags);
    stream.SetWidth(width);
    stream.SetPrecision(precision);
    stream.SetFill('.');
    stream << value << "|";
    line.Commit();
    return tracer.TakeLines().at(0).text;
}

TEST(TraceStream, FormatsNumbers)
{
    EXPECT_EQ(Formatted(255u, kHexadecimal | kShowBase), "0xff|");
    // The prefix counts towards the width: "0x", two fill characters and one digit make 5.
    EXPECT_EQ(Formatted(0u, kHexadecimal | kShowBase | kInternal, 5), "0x..0|");
    EXPECT_EQ(Formatted(8, kOctal | kShowBase), "010|");
    // Contradictory flags cancel out: octal with hexadecimal gives decimal, and left with
    // internal, below, aligns right.
    EXPECT_EQ(Formatted(17, kOctal | kHexadecimal | kShowBase), "17|");
    EXPECT_EQ(Formatted(std::uint8_t{200}), "200|");
    EXPECT_EQ(Formatted(true), "1|");
    EXPECT_EQ(Formatted(-5, kInternal, 4), "-..5|");
    EXPECT_EQ(Formatted(-5, kLeft, 4), "-5..|");
    EXPECT_EQ(Formatted(-5, kLeft | kInternal, 4), "..-5|");
    EXPECT_EQ(Formatted(-1, kHexadecimal), "ffffffff|");
    EXPECT_EQ(Formatted(INT64_MIN), "-9223372036854775808|");
    EXPECT_EQ(Formatted(std::int64_t{-1}, kOctal), "1777777777777777777777|");
    EXPECT_EQ(Formatted(1.5f, kScientific), "1.500000e+00|");
    // Floats are padded with blanks although the fill is ".", and a negative width aligns left.
    EXPECT_EQ(Formatted(1.5f, kScientific | kFixed, 6, 2), "  1.50|");
    EXPECT_EQ(Formatted(1.5f, kLeft, -6, 2), "1.50  |");
}

TEST(TraceStream, CutsAFloatThatDoesNotFitItsArea)
{
    // A float has room for 127 characters, here "0.5" and 124 zeros. A longer result loses its
    // end, so right alignment to 200 leaves blanks without the number.
    EXPECT_EQ(Formatted(0.5f, kFixed, 0, 200), "0.5" + std::string(124, '0') + "|");
    EXPECT_EQ(Formatted(-FLT_MAX, kFixed, 0, 200),
              "-340282346638528859811704183484516925440." + std::string(86, '0') + "|");
    EXPECT_EQ(Formatted(0.5f, kFixed, 200), std::string(127, ' ') + "|");
    EXPECT_EQ(Formatted(0.5f, kFixed, -200), "0.500000" + std::string(119, ' ') + "|");
}

TEST(TraceStream, FormatsText)
{
    EXPECT_EQ(Formatted<const char*>(nullptr, kDecimal, 8), "..(null)|");
    EXPECT_EQ(Formatted<const char16_t*>(nullptr), "(null)|");
    EXPECT_EQ(Formatted(u"caf\u00E9", kLeft, 5), "caf\xE9.|");
    // U+0416 has no one-byte form, so the whole text is dropped. The padding for its two units, 5
    // - 2 = 3, still appears.
    EXPECT_EQ(Formatted(u"a\u0416", kDecimal, 5), "...|");
}

TEST(TraceLine, GrowsByDoublingOrToWhatIsNeeded)
{
    test::FakeTracer tracer;
    const std::string piece(400, 'x');
    // 400 characters fit the first 512, 800 need 1024 and 1200 need 2048. Below, 3000 exceeds
    // twice 512 and is requested as it is.
    Trace(&tracer, kTraceDetail, piece, piece, piece);
    EXPECT_EQ(tracer.TakeSizes(), (std::vector<std::uint32_t>{512, 1024, 2048}));
    EXPECT_EQ(tracer.TakeLines(), (Lines{{kTraceDetail, std::string(1200, 'x')}}));

    Trace(&tracer, kTraceDetail, std::string(3000, 'x'));
    EXPECT_EQ(tracer.TakeSizes(), (std::vector<std::uint32_t>{512, 3000}));
}

TEST(TraceLine, DropsWhatTheTracerRefuses)
{
    test::FakeTracer tracer;
    tracer.maxLevel = kTraceError;
    tracer.maxSize = 512;
    Trace(nullptr, kTraceError, "no tracer");
    Trace(&tracer, kTraceNotice, "refused level");
    // "lost" and 600 more characters need 604. The tracer grants at most 512, so both pieces go.
    Trace(&tracer, kTraceError, "lost", std::string(600, 'x'), "starts over");
    EXPECT_EQ(tracer.TakeLines(), (Lines{{kTraceError, "starts over"}}));
    // A grant without a buffer is a refusal too, which keeps the line's own buffer.
    tracer.grantsNothing = true;
    Trace(&tracer, kTraceError, "lost", std::string(600, 'x'), "starts over");
    EXPECT_EQ(tracer.TakeLines(), (Lines{{kTraceError, "starts over"}}));
    tracer.grantsNothing = false;

    // A float and its blanks are one piece: they are lost together.
    {
        // No Commit is called: the line is handed over when the block ends. 500 characters and a
        // float of width 30 need 530, still over the limit of 512.
        TraceLine line(&tracer, kTraceError);
        TraceStream stream(line);
        stream << std::string_view(std::string(500, 'x'));
        stream.SetWidth(30);
        stream << 1.5f << "|";
    }
    EXPECT_EQ(tracer.TakeLines(), (Lines{{kTraceError, "|"}}));
}

} // namespace
} // namespace uxa
