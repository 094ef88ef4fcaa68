/*
 * Checks that a line is composed only while a sink takes its level, and that streamed text reaches
 * the sink through Flush alone, not through the destructor.
 */
#include "ap/log.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

namespace ap {
namespace {

using Lines = std::vector<std::string>;

TEST(LogStream, FollowsTheSinkAndComposesOnlyLinesThatItAccepts)
{
    int composed = 0;
    const auto part = [&] { return ++composed; };
    LogStream log(kLogWarning);
    log.WriteLine("dropped ", part);
    {
        test::CapturedLog captured;
        log.WriteLine("line ", part, ' ', 1234567.0f, ' ', 0.5);
        EXPECT_EQ(captured.Take(kLogWarning), Lines{"line 1 1.23457e+06 0.5"});
    }
    log.WriteLine("dropped ", part);
    EXPECT_EQ(composed, 1);
}

TEST(LogStream, StreamedTextIsWrittenOnceAndOnlyByFlush)
{
    test::CapturedLog captured;
    {
        LogStream log;
        log << 3 << " lines";
        log.Flush();
        log.Flush();
        log << "never flushed";
    }
    // The second Flush writes an empty line, since the first one emptied the buffer.
    EXPECT_EQ(captured.Take(), (Lines{"3 lines", ""}));
}

} // namespace
} // namespace ap
