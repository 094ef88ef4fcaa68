#pragma once

#include "platform/spread_count.h"
#include "uxa/rtl/non_copyable.h"
#include "uxa/rtl/result.h"

#include <atomic>
#include <cstddef>
#include <memory>

namespace anti_phishing_facade {

// The base of a host resource that the task may be told to give up while calls are using it, even from inside
// such a call. Nobody waits: whoever is the last to leave gives it back. Every session uses it, so the uses
// are counted in their processor's slot.
//
// Any thread may call.
class SharedUse : uxa::NonCopyable
{
protected:
    // Keeps the resource for its scope. False before Open and from Close on.
    class Use : uxa::NonCopyable
    {
    public:
        explicit Use(SharedUse& resource) noexcept
            : m_resource(resource),
              m_slot(resource.m_uses->Increment()),
              m_entered(resource.m_state.load() == kOpen)
        {
            // Counted before looking, so that a Close in between sees it, and gives back here if it did.
            if (!m_entered)
                m_resource.Leave(m_slot);
        }
        ~Use()
        {
            if (m_entered)
                m_resource.Leave(m_slot);
        }

        explicit operator bool() const noexcept { return m_entered; }

    private:
        SharedUse& m_resource;
        std::size_t m_slot;
        bool m_entered;
    };

    SharedUse() = default;
    ~SharedUse() = default;

    // At most once, when the resource is ready.
    void Open() noexcept { m_state = kOpen; }

    // The result of GiveBack if that runs now, else kOk.
    uxa::result_t Close() noexcept
    {
        State open = kOpen;
        return m_state.compare_exchange_strong(open, kClosed) ? GiveBackIfLast() : uxa::kOk;
    }

private:
    enum State
    {
        kNotOpen,
        kOpen,
        kClosed,
    };

    virtual uxa::result_t GiveBack() noexcept = 0;

    void Leave(std::size_t slot) noexcept
    {
        m_uses->Decrement(slot);
        if (m_state.load() == kClosed)
            GiveBackIfLast();
    }

    // Once closed, no use begins, and each leaves from the slot that counted it, so one that sees none left
    // is the last. The flag keeps two that see it at once from both giving back.
    uxa::result_t GiveBackIfLast() noexcept
    {
        if (m_uses->Read() != 0 || m_givenBack.exchange(true))
            return uxa::kOk;
        return GiveBack();
    }

    std::atomic<State> m_state = kNotOpen;
    std::atomic<bool> m_givenBack = false;
    // Apart, since the task lives on the host's heap.
    const std::unique_ptr<platform::SpreadCount> m_uses = std::make_unique<platform::SpreadCount>();
};

} // namespace anti_phishing_facade
