#pragma once

#include "platform/critical_section.h"
#include "uxa/rtl/non_copyable.h"

#include <mutex>

namespace cf::helpers {

[[noreturn]] void ThrowReleasedObjectAccess();

// A value that can be reached only while its lock is held:
//
//     m_url.Lock()->append("/");
//
// Any thread may lock it, also one that holds the lock already. An accessor stays on its thread.
template <class T>
class LockedObject : uxa::NonCopyable
{
public:
    class Accessor : uxa::NonCopyable
    {
    public:
        explicit Accessor(LockedObject& object) : m_lock(object.m_section), m_value(&object.m_value) {}

        // Leaves the lock before the end of the scope.
        void Release() noexcept
        {
            m_value = nullptr;
            m_lock = {};
        }

        T* operator->() const { return Access(*this); }
        T& operator*() const { return *Access(*this); }

    private:
        friend LockedObject;
        std::unique_lock<platform::CriticalSection> m_lock;
        T* m_value;
    };

    [[nodiscard]] Accessor Lock() { return Accessor(*this); }

    // Throws LogicError for an accessor that was released.
    static T* Access(const Accessor& accessor)
    {
        if (!accessor.m_value)
            ThrowReleasedObjectAccess();
        return accessor.m_value;
    }

private:
    platform::CriticalSection m_section;
    T m_value{};
};

} // namespace cf::helpers
