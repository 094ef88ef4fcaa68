#pragma once

#include "uxa/rtl/non_copyable.h"
#include "uxa/rtl/result.h"

#include <atomic>
#include <cstdint>

namespace anti_phishing_facade {

// The base of a host resource that the task may be told to give up while calls are using it, even from inside
// such a call. Nobody waits: whoever is the last to leave gives it back.
//
// Any thread may call.
class SharedUse : uxa::NonCopyable
{
protected:
    // Keeps the resource for its scope. False before Open and from Close on.
    class Use : uxa::NonCopyable
    {
    public:
        explicit Use(SharedUse& resource) noexcept : m_resource(resource), m_entered(resource.Enter()) {}
        ~Use()
        {
            if (m_entered && m_resource.m_state.fetch_sub(1) == 1)
                m_resource.GiveBack();
        }

        explicit operator bool() const noexcept { return m_entered; }

    private:
        SharedUse& m_resource;
        bool m_entered;
    };

    SharedUse() = default;
    ~SharedUse() = default;

    // At most once, when the resource is ready.
    void Open() noexcept { m_state = kOpen; }

    // The result of GiveBack if that runs now, else kOk.
    uxa::result_t Close() noexcept { return m_state.fetch_and(~kOpen) == kOpen ? GiveBack() : uxa::kOk; }

private:
    // The other bits count the uses.
    static constexpr std::uint32_t kOpen = 1U << 31;

    virtual uxa::result_t GiveBack() noexcept = 0;

    bool Enter() noexcept
    {
        std::uint32_t state = m_state;
        while ((state & kOpen) != 0) {
            if (m_state.compare_exchange_weak(state, state + 1))
                return true;
        }
        return false;
    }

    std::atomic<std::uint32_t> m_state = 0;
};

} // namespace anti_phishing_facade
