#pragma once

#include "platform/shared_section.h"
#include "uxa/rtl/non_copyable.h"

#include <mutex>

namespace cf::helpers {

// A value that many threads read at once and few change. It can be reached only while its lock is held:
// shared by readers, alone by a writer.
//
//     const std::uint32_t timeout = m_settings.Read()->cloudTimeoutMs;
//
// Any thread may lock it. A thread that holds it for reading does not lock it again. An accessor stays on its
// thread.
template <class T>
class SharedLockedObject : uxa::NonCopyable
{
public:
    class Reader : uxa::NonCopyable
    {
    public:
        explicit Reader(const SharedLockedObject& object) : m_lock(object.m_section), m_value(object.m_value)
        {}

        const T* operator->() const noexcept { return &m_value; }
        const T& operator*() const noexcept { return m_value; }

    private:
        platform::SharedLock m_lock;
        const T& m_value;
    };

    class Writer : uxa::NonCopyable
    {
    public:
        explicit Writer(SharedLockedObject& object) : m_lock(object.m_section), m_value(object.m_value) {}

        T* operator->() const noexcept { return &m_value; }
        T& operator*() const noexcept { return m_value; }

    private:
        std::scoped_lock<platform::SharedSection> m_lock;
        T& m_value;
    };

    [[nodiscard]] Reader Read() const { return Reader(*this); }
    [[nodiscard]] Writer Lock() { return Writer(*this); }

private:
    mutable platform::SharedSection m_section;
    T m_value{};
};

} // namespace cf::helpers
