#include "content_filtering/internal/helpers/exception/exception_dispatcher.h"
#include "content_filtering/internal/helpers/exception/logic_error.h"
#include "content_filtering/internal/helpers/sync/locked_object.h"
#include "support/fake_services.h"

#include <gmock/gmock.h>

#include <functional>
#include <future>

namespace cf::helpers {
namespace {

TEST(ExceptionDispatcher, GivesEachKindItsCodeAndLine)
{
    struct Case
    {
        std::function<void()> thrower;
        uxa::result_t result;
        const char* linePattern;
    };
    const Case cases[] = {
        {[] { ExceptionDispatcher{nullptr}; }, uxa::kInvalidArgument,
         "f: .*exception_dispatcher.cpp.*Null tracer parameter.*"},
        {[] { throw LogicError("a.cpp", 1, "no code", std::nullopt); }, uxa::kUnexpected,
         "f: a.cpp.1.*no code.*"},
        {[] { throw std::bad_alloc(); }, uxa::kOutOfMemory, "f: Not enough memory std::bad_alloc"},
        {[] { throw std::invalid_argument("x"); }, uxa::kInvalidArgument, "f: Invalid argument x"},
        {[] { throw uxa::SystemException("a.cpp", 1, u"m", uxa::kLocked); }, uxa::kLocked,
         "a.cpp.1. SystemException - m: 0x8000004f .Locked."},
        {[] { throw uxa::InvalidArgumentException("a.cpp", 1); }, uxa::kUnspecifiedError,
         "f: InvalidArgumentException"},
    };
    test::FakeTracer tracer;
    const ExceptionDispatcher dispatcher(&tracer);
    for (const Case& c : cases) {
        try {
            c.thrower();
        } catch (...) {
            EXPECT_EQ(dispatcher.Dispatch("f"), c.result) << c.linePattern;
        }
        const auto lines = tracer.TakeLines();
        ASSERT_EQ(lines.size(), 1u) << c.linePattern;
        EXPECT_EQ(lines[0].level, 300);
        EXPECT_THAT(lines[0].text, testing::MatchesRegex(c.linePattern));
    }
}

TEST(LockedObject, IsReentrantAndRefusesAReleasedAccessor)
{
    LockedObject<int> counter;
    auto accessor = counter.Lock();
    auto other = std::async(std::launch::async, [&] { return *counter.Lock(); });
    ++*counter.Lock();
    ++*accessor;
    accessor.Release();

    EXPECT_EQ(other.get(), 2);
    EXPECT_THAT([&] { return *accessor; },
                testing::ThrowsMessage<LogicError>(testing::HasSubstr("released object access attemtp")));
}

} // namespace
} // namespace cf::helpers
