/*
 * Checks the wrappers that add a prefix to a tracer's lines and that swap the tracer a service
 * locator hands out. Each wrapper is created around a fake and then used through its interface,
 * and the lines and sizes recorded by the fake show what passed through. Creation with an empty
 * prefix or a null argument must throw a LogicError, while a locator without services gives a
 * SystemException.
 */
#include "content_filtering/internal/helpers/exception/logic_error.h"
#include "content_filtering/internal/helpers/service_locator/service_locator_socks.h"
#include "content_filtering/internal/helpers/tracer/tracer_socks.h"
#include "support/fake_services.h"
#include "uxa/rtl/trace.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using Lines = std::vector<test::TracedLine>;

TEST(TracerSocks, PrefixesSurviveAGrowingBuffer)
{
    test::FakeLocator locator;
    const auto tracer = TracerSocks::Create("inner", WithTracePrefix("CF\tBwX", &locator).get());
    const std::string piece(500, 'x');
    uxa::Trace(tracer.get(), uxa::kTraceDetail, piece, piece, 1);
    EXPECT_EQ(locator.tracer.TakeLines(),
              (Lines{{uxa::kTraceDetail, "CF\tBwX\tinner\t" + piece + piece + "1"}}));
    // The two prefixes take 7 + 6 = 13 characters, added to each request. The text has 500 + 500 +
    // 1 = 1001, which overruns 512 and makes the buffer grow to 1024.
    EXPECT_EQ(locator.tracer.TakeSizes(), (std::vector<std::uint32_t>{512 + 13, 1024 + 13}));
}

TEST(TracerSocks, ARefusalLeavesTheCallersPointerAlone)
{
    test::FakeLocator locator;
    locator.tracer.maxLevel = uxa::kTraceError;
    locator.tracer.maxSize = 100;
    const auto tracer = TracerSocks::Create("p", &locator);

    char* buffer = nullptr;
    // kFalse tells of a level that is not traced, so there is no buffer to hand out.
    EXPECT_EQ(tracer->GetBuffer(uxa::kTraceDetail, &buffer, 10), uxa::kFalse);
    ASSERT_EQ(buffer, nullptr);

    ASSERT_EQ(tracer->GetBuffer(uxa::kTraceError, &buffer, 10), uxa::kOk);
    char* const granted = buffer;
    // 200 exceeds the limit of 100. UINT32_MAX plus the two characters of the prefix would wrap
    // round to 1 and seem to fit.
    for (const std::uint32_t size : {200u, UINT32_MAX}) {
        EXPECT_NE(tracer->GetBuffer(uxa::kTraceEnlarge, &buffer, size), uxa::kOk);
        ASSERT_EQ(buffer, granted);
    }
    // An empty commit still yields the prefix.
    tracer->CommitBuffer(buffer, 0);
    EXPECT_EQ(locator.tracer.TakeLines(), (Lines{{uxa::kTraceError, "p\t"}}));
}

TEST(ServiceLocatorSocks, ReplacesOnlyTheTracer)
{
    test::FakeTracer tracer;
    test::FakeLocator locator;
    const auto socks = ServiceLocatorSocks<uxa::ITracer>::Create(&locator, &tracer);
    EXPECT_EQ(uxa::GetInterfaceChecked<uxa::ITracer>(*socks).get(), &tracer);
    EXPECT_EQ(uxa::GetInterfaceChecked<uxa::IServiceLocator>(*socks).get(), &locator);
    EXPECT_EQ(uxa::GetInterfaceChecked<uxa::IAllocator>(*socks).get(), &locator.allocator);
    void* object = nullptr;
    EXPECT_EQ(socks->GetInterface(1, 0, &object), uxa::kNotFound);
    EXPECT_EQ(socks->GetInterface(uxa::IAllocator::kIid, 0, nullptr), uxa::kInvalidArgument);
}

TEST(Socks, RefuseToBeMadeOfNothing)
{
    using LocatorSocks = ServiceLocatorSocks<uxa::ITracer>;
    test::FakeLocator locator;
    EXPECT_THROW(TracerSocks::Create("", &locator), helpers::LogicError);
    EXPECT_THROW(LocatorSocks::Create(nullptr, &locator.tracer), helpers::LogicError);
    EXPECT_THROW(LocatorSocks::Create(&locator, nullptr), helpers::LogicError);
    locator.services.clear();
    EXPECT_THROW(TracerSocks::Create("p", &locator), uxa::SystemException);
    EXPECT_THROW(LocatorSocks::Create(&locator, &locator.tracer), uxa::SystemException);
}

} // namespace
} // namespace cf
