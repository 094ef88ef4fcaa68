#include "uxa/rtl/objbase.h"

#include "platform/spread_count.h"

namespace uxa {

objptr_t<IAllocator> GetAllocator(IServiceLocator& locator)
{
    objptr_t<IAllocator> allocator;
    GetInterface(locator, allocator);
    if (!allocator)
        throw RuntimeError(__FILE__, __LINE__, u"GetAllocator error: can't get interface");
    return allocator;
}

objptr_t<ITracer> GetTracer(IServiceLocator& locator)
{
    objptr_t<ITracer> tracer;
    GetInterface(locator, tracer);
    if (!tracer)
        throw RuntimeError(__FILE__, __LINE__, u"GetTracer error: can't get interface");
    return tracer;
}

namespace {

constinit platform::SpreadCount objects;

} // namespace

void ObjectCount::Increment() noexcept
{
    objects.Increment();
}

void ObjectCount::Decrement() noexcept
{
    objects.Decrement();
}

std::uint32_t ObjectCount::Value() const noexcept
{
    return static_cast<std::uint32_t>(objects.Read());
}

ObjectCount& ModuleObjectCount() noexcept
{
    static constinit ObjectCount count;
    return count;
}

void* LocatorObjectFactory::TryAlloc(IAllocator& allocator, std::uint32_t size) noexcept
{
    try {
        return allocator.Alloc(size);
    } catch (...) {
        return nullptr;
    }
}

} // namespace uxa
