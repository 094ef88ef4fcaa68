#include "uxa/rtl/objbase.h"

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

ReferenceCount& ModuleObjectCount() noexcept
{
    static constinit ReferenceCount count{0};
    return count;
}

void* LocatorObjectFactory::TryAlloc(IAllocator* allocator, std::uint32_t size) noexcept
{
    try {
        return allocator ? allocator->Alloc(size) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

} // namespace uxa
