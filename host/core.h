#pragma once

#include "host/hooks.h"
#include "host/ledger.h"
#include "uxa/rtl/objbase.h"

#include <atomic>
#include <concepts>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// The breaches of the terms on which the host serves a module, each a fault of the module in a call that the
// host then failed. Any thread may call.
class Violations
{
public:
    void Add(std::string what);
    std::vector<std::string> Take();

private:
    std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

// What every part of the host shares. Any thread may call.
struct Core
{
    bool Fails(HostCall call) const { return hooks.fail && hooks.fail(call); }

    // Unless the module's call `met` the host's terms, it is kept among the violations, traced as a failure
    // and refused: this throws a velmar::HostError, which fails the call with kInvalidArgument. A text that
    // must be composed comes from `describe`, only then.
    void Require(bool met, std::string_view what) const
    {
        if (!met)
            Refuse(std::string(what));
    }
    template <std::invocable Describe>
    void Require(bool met, Describe&& describe) const
    {
        if (!met)
            Refuse(std::forward<Describe>(describe)());
    }
    [[noreturn]] void Refuse(std::string what) const;

    // The border of a call that can fail: no exception goes back to the module.
    template <class Body>
    result_t Serve(HostCall call, Body&& body) const noexcept
    {
        return Fails(call) ? kUnspecifiedError : velmar::ResultOf(std::forward<Body>(body));
    }

    bool GivesNothing(HostCall call) const { return hooks.giveNothing && hooks.giveNothing(call); }

    // The same for a call that hands back what it gives in `*out`, which may also be nothing.
    template <class Out, class Body>
    result_t Hand(HostCall call, Out* out, Body&& body) const noexcept
    {
        if (GivesNothing(call)) {
            if (out)
                *out = Out{};
            return kOk;
        }
        return Serve(call, std::forward<Body>(body));
    }

    Ledger ledger;
    Hooks hooks;
    mutable Violations violations;
    // The module's task, from its creation to its destruction; null around that.
    std::atomic<const velmar::iObj*> task = nullptr;
};

// A service that lives as long as the host. Its references are only entered in the ledger: a count of its own
// would be one cache line that every session on every thread fights for.
template <class I>
class Service : public I, uxa::NonCopyable
{
public:
    explicit Service(Core& core) noexcept : m_core(core) {}

    std::uint32_t AddRef() final
    {
        m_core.ledger.references.Increment();
        return 1;
    }
    std::uint32_t Release() final
    {
        m_core.ledger.references.Decrement();
        return 1;
    }
    result_t QueryInterface(uxa::iid_t iid, void** object) final
    {
        return uxa::InterfaceMap<I>::Query(this, iid, object);
    }

protected:
    ~Service() = default;

    Core& m_core;
};

// An object that a service hands out and that goes with its last reference.
template <class Primary, class... Others>
class Transient : public Primary, public Others..., uxa::NonCopyable
{
public:
    explicit Transient(Core& core) noexcept : m_core(core) { m_core.ledger.objects.Increment(); }

    std::uint32_t AddRef() final { return m_references.Increment(); }
    std::uint32_t Release() final
    {
        const std::uint32_t references = m_references.Decrement();
        if (references == 0)
            delete this;
        return references;
    }
    result_t QueryInterface(uxa::iid_t iid, void** object) final
    {
        return uxa::InterfaceMap<Primary>::Query(this, iid, object);
    }

protected:
    virtual ~Transient() { m_core.ledger.objects.Decrement(); }

    Core& m_core;

private:
    uxa::ReferenceCount m_references{0};
};

// Stores the object, with a new reference, in the out argument of an interface call.
template <class I, class Object>
void HandOut(Object* object, I** out) noexcept
{
    *out = uxa::objptr_t<I>(object).detach();
}

} // namespace host
