#pragma once

#include "uxa/rtl/non_copyable.h"
#include "uxa/rtl/objclient.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

// Turns an implementation class into a counted object:
//
//     class Session : public uxa::ObjectRootEx<uxa::StoreServiceStrategy>, public ISession, uxa::NonCopyable
//     {
//     public:
//         using Interfaces = uxa::InterfaceMap<ISession>;
//         Session(uxa::IServiceLocator* locator, int level) : ObjectRootEx(locator), m_level(level) {}
//         ...
//     };
//
//     using SessionObject = uxa::Object<Session, uxa::SimpleObjectFactory>;
//     uxa::objptr_t<ISession> session;
//     result_t result = SessionObject::CreateInstance(locator, session.put(), 2);
namespace uxa {

// Both throw RuntimeError when the locator has no such service.
objptr_t<IAllocator> GetAllocator(IServiceLocator& locator);
objptr_t<ITracer> GetTracer(IServiceLocator& locator);

// Keeps the locator through which an object reaches the host.
class DirectServiceStrategy
{
public:
    IServiceLocator* Locator() const noexcept { return m_locator.get(); }

protected:
    explicit DirectServiceStrategy(IServiceLocator* locator) noexcept : m_locator(locator) {}

private:
    objptr_t<IServiceLocator> m_locator;
};

// Also keeps the allocator and the tracer. The order of the members is the order in which the services are
// acquired, and they are released in reverse.
class StoreServiceStrategy : public DirectServiceStrategy
{
public:
    IAllocator* HostAllocator() const noexcept { return m_allocator.get(); }
    ITracer* Tracer() const noexcept { return m_tracer.get(); }

protected:
    explicit StoreServiceStrategy(IServiceLocator* locator)
        : DirectServiceStrategy(locator), m_allocator(GetAllocator(*locator)), m_tracer(GetTracer(*locator))
    {}

private:
    objptr_t<IAllocator> m_allocator;
    objptr_t<ITracer> m_tracer;
};

// The services never change, so any thread may read them.
template <class ServiceStrategy>
class ObjectRootEx : public ServiceStrategy
{
protected:
    // The locator must not be null.
    explicit ObjectRootEx(IServiceLocator* locator) : ServiceStrategy(locator) {}
};

// The interfaces that a class answers, in the order tested. The first one also stands for IObject.
template <class Primary, class... Others>
struct InterfaceMap
{
    template <class T>
    static result_t Query(T* object, iid_t iid, void** answer)
    {
        if (!answer)
            return kInvalidArgument;
        *answer = nullptr;
        const iid_t wanted = iid == IObject::kIid ? Primary::kIid : iid;
        const bool found =
            (Offer<Primary>(object, wanted, answer) || ... || Offer<Others>(object, wanted, answer));
        return found ? kOk : kInterfaceNotSupported;
    }

private:
    template <class I>
    static bool Offer(I* face, iid_t wanted, void** answer)
    {
        if (wanted != I::kIid)
            return false;
        *answer = objptr_t<I>(face).detach();
        return true;
    }
};

// Any thread may call.
class ReferenceCount
{
public:
    explicit constexpr ReferenceCount(std::uint32_t initial) noexcept : m_count(initial) {}

    // Both return the new count. Whoever reaches 0 sees every write of the other holders.
    std::uint32_t Increment() noexcept { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t Decrement() noexcept { return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1; }

    std::uint32_t Value() const noexcept { return m_count.load(std::memory_order_acquire); }

private:
    std::atomic<std::uint32_t> m_count;
};

// How many objects of this module are alive. Every session makes several, so each processor counts in a
// slot of its own, and Value is exact while no object comes or goes.
class ObjectCount
{
public:
    void Increment() noexcept;
    void Decrement() noexcept;
    std::uint32_t Value() const noexcept;
};

ObjectCount& ModuleObjectCount() noexcept;

// Takes an object's memory from the ordinary heap.
struct SimpleObjectFactory
{
    template <class O, class Construct>
    static result_t Create(IServiceLocator&, Construct construct)
    {
        void* memory = ::operator new(sizeof(O), std::nothrow);
        if (!memory)
            return kOutOfMemory;
        if (construct(memory))
            return kOk;
        ::operator delete(memory);
        return kUnspecifiedError;
    }

    template <class O>
    static void Destroy(O* object) noexcept
    {
        object->~O();
        ::operator delete(object);
    }
};

// Takes an object's memory from the locator's allocator.
struct LocatorObjectFactory
{
    template <class O, class Construct>
    static result_t Create(IServiceLocator& locator, Construct construct)
    {
        objptr_t<IAllocator> allocator;
        const result_t result = GetInterface(locator, allocator);
        if (Failed(result))
            return result;
        void* memory = TryAlloc(*allocator, sizeof(O));
        if (!memory)
            return kUnspecifiedError;
        if (construct(memory))
            return result;
        allocator->Free(memory);
        return kUnspecifiedError;
    }

    template <class O>
    static void Destroy(O* object) noexcept
    {
        // The object's own reference to the allocator ends with its destructor.
        const objptr_t<IAllocator> allocator = object->HostAllocator();
        object->~O();
        allocator->Free(object);
    }

private:
    static void* TryAlloc(IAllocator& allocator, std::uint32_t size) noexcept;
};

// `T` with the three IObject operations. `T` lists what it answers as `Interfaces`, an InterfaceMap.
template <class T, class Factory>
class Object final : public T
{
public:
    // Passes the locator and the arguments to T's constructor, whose exceptions become kUnspecifiedError.
    // `*object` is null after a failure, and otherwise holds the only reference. `I` is any base of Object.
    template <class I, class... Args>
    static result_t CreateInstance(IServiceLocator* locator, I** object, Args&&... args)
    {
        *object = nullptr;
        return Factory::template Create<Object>(*locator, [&](void* memory) noexcept {
            try {
                *object = new (memory) Object(locator, std::forward<Args>(args)...);
            } catch (...) {
                return false;
            }
            ModuleObjectCount().Increment();
            return true;
        });
    }

    std::uint32_t AddRef() override { return m_references.Increment(); }

    std::uint32_t Release() override
    {
        const std::uint32_t references = m_references.Decrement();
        if (references == 0) {
            Factory::Destroy(this);
            ModuleObjectCount().Decrement();
        }
        return references;
    }

    result_t QueryInterface(iid_t iid, void** object) override
    {
        return T::Interfaces::Query(this, iid, object);
    }

private:
    friend Factory;

    template <class... Args>
    explicit Object(IServiceLocator* locator, Args&&... args) : T(locator, std::forward<Args>(args)...)
    {}
    ~Object() = default;

    ReferenceCount m_references{1};
};

} // namespace uxa
