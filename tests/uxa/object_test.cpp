/*
 * Checks how objects are created, queried and counted, with FakeLocator supplying the services
 * they need. Sample has two interfaces and a constructor that can be made to throw. It is wrapped
 * with two factories, of which the hosted one takes its block from the locator's allocator. Both
 * the references and the module's object count must return to zero after success and failure
 * alike.
 */
#include "support/fake_services.h"
#include "uxa/rtl/objbase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace uxa {
namespace {

struct IFirst : IObject
{
    static constexpr iid_t kIid = 1;
};

struct ISecond : IObject
{
    static constexpr iid_t kIid = 2;
    virtual int Value() = 0;
};

// Both interfaces derive from IObject without virtual inheritance, so a Sample contains two
// IObject parts at different addresses.
class Sample : public ObjectRootEx<StoreServiceStrategy>, public IFirst, public ISecond, NonCopyable
{
public:
    using Interfaces = InterfaceMap<IFirst, ISecond>;

    Sample(IServiceLocator* locator, int value) : ObjectRootEx(locator), m_value(value)
    {
        // The base is already built at this point, so its destructor runs during the throw, but
        // Sample's does not. Throwing an int checks that creation does not rely on std::exception.
        if (value < 0)
            throw 0;
    }

    int Value() override { return m_value; }

private:
    int m_value;
};

using HostedSample = Object<Sample, LocatorObjectFactory>;
using PlainSample = Object<Sample, SimpleObjectFactory>;

TEST(Object, AnswersItsInterfacesAndDiesWithTheLastReference)
{
    test::FakeLocator locator;
    objptr_t<IFirst> first;
    ASSERT_EQ(HostedSample::CreateInstance(&locator, first.put(), 7), kOk);
    EXPECT_EQ(locator.allocator.lastSize, sizeof(HostedSample));
    EXPECT_EQ(ModuleObjectCount().Value(), 1u);

    auto second = QueryInterface<ISecond>(first.get());
    EXPECT_EQ(second->Value(), 7);
    // Asking for IObject must give the same pointer whichever interface is asked, since callers
    // compare it to tell whether two interfaces belong to one object.
    EXPECT_EQ(QueryInterface<IObject>(second.get()).get(), first.get());
    // Starts as a non-null pointer, so that the check below shows the failed query cleared it.
    void* unknown = &locator;
    EXPECT_EQ(first->QueryInterface(3, &unknown), kInterfaceNotSupported);
    EXPECT_EQ(unknown, nullptr);

    // detach gives up the pointer without releasing it, which leaves the count returned by Release
    // visible: two references, then one, then none.
    EXPECT_EQ(first.detach()->Release(), 1u);
    EXPECT_EQ(second.detach()->Release(), 0u);
    EXPECT_EQ(ModuleObjectCount().Value(), 0u);
}

template <class O>
result_t FailedCreation(test::FakeLocator& locator, int value = 0)
{
    // A non-null value that is not dereferenced, there to show that a failed creation resets the
    // caller's pointer.
    IFirst* object = reinterpret_cast<IFirst*>(&locator);
    const result_t result = O::CreateInstance(&locator, &object, value);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(ModuleObjectCount().Value(), 0u);
    return result;
}

// The fakes themselves check that no block and no reference is kept.
TEST(Object, CreationFailsAtEachStageWithNothingKept)
{
    struct ThrowingAllocator : test::FakeAllocator
    {
        void* Alloc(std::uint32_t) override { throw 0; }
    } throwingAllocator;
    test::FakeLocator locator;

    EXPECT_EQ(FailedCreation<HostedSample>(locator, -1), kUnspecifiedError);
    EXPECT_EQ(FailedCreation<PlainSample>(locator, -1), kUnspecifiedError);

    locator.services.erase(ITracer::kIid);
    EXPECT_EQ(FailedCreation<HostedSample>(locator), kUnspecifiedError);
    // Put back before the next stage, so that each failure has a single cause.
    locator.services[ITracer::kIid] = &locator.tracer;

    locator.allocator.exhausted = true;
    EXPECT_EQ(FailedCreation<HostedSample>(locator), kUnspecifiedError);
    locator.services[IAllocator::kIid] = &throwingAllocator;
    EXPECT_EQ(FailedCreation<HostedSample>(locator), kUnspecifiedError);

    locator.services.erase(IAllocator::kIid);
    // The hosted factory fails looking up the allocator for its block, and that code comes
    // through. The plain one fails with the unspecified error instead.
    EXPECT_EQ(FailedCreation<HostedSample>(locator), kNotFound);
    EXPECT_EQ(FailedCreation<PlainSample>(locator), kUnspecifiedError);
}

TEST(Object, CountsReferencesFromManyThreads)
{
    test::FakeLocator locator;
    objptr_t<ISecond> object;
    ASSERT_EQ(HostedSample::CreateInstance(&locator, object.put(), 7), kOk);

    std::vector<std::jthread> threads(8);
    for (auto& thread : threads) {
        // Each thread captures a reference of its own, and the loop takes and drops another 10000
        // times.
        thread = std::jthread([object] {
            for (int i = 0; i < 10000; ++i)
                ASSERT_EQ(objptr_t<ISecond>(object)->Value(), 7);
        });
    }
    object.reset();
    // Destroying the threads joins them, so the last references are gone before the blocks are
    // counted.
    threads.clear();
    EXPECT_EQ(locator.allocator.liveBlocks, 0);
}

TEST(Object, ARefusedServiceThrowsWithItsPlace)
{
    test::FakeLocator locator;
    locator.services.clear();
    const auto textOf = [](auto call) {
        try {
            call();
        } catch (const Exception& exception) {
            const wstring_t description = exception.GetDescription();
            // Only the file name is compared, because the directory part depends on where the
            // project is built.
            const std::string file = std::filesystem::path(exception.GetFile()).filename();
            return file + " " + std::string(description.begin(), description.end());
        }
        return std::string();
    };
    EXPECT_EQ(textOf([&] { GetTracer(locator); }), "objbase.cpp GetTracer error: can't get interface");
    EXPECT_EQ(textOf([&] { GetInterfaceChecked<ITracer>(locator); }),
              "objclient.h Can't get interface: 0x8000004c (Not found)");
}

} // namespace
} // namespace uxa
