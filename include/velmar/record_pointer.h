#pragma once

#include "velmar/serializable.h"

#include <utility>

namespace velmar {

// A field that holds a record of any type, or none. The host makes and releases that record. What the host
// fails throws HostError, and never leaves a record that is only half filled.
//
// One thread at a time.
class RecordPointer
{
public:
    RecordPointer() noexcept = default;
    RecordPointer(const RecordPointer& other) { Assign(other.m_record); }
    RecordPointer(RecordPointer&& other) noexcept : m_record(std::exchange(other.m_record, nullptr)) {}
    ~RecordPointer() { Reset(); }

    RecordPointer& operator=(RecordPointer other) noexcept
    {
        std::swap(m_record, other.m_record);
        return *this;
    }

    // Holds a copy of the source, in the source's type, or nothing for null.
    void Assign(const cSerializable* source);

    // Holds a T that is assigned from the source, and returns it.
    template <class T>
    T& AssignAs(const cSerializable& source)
    {
        return dynamic_cast<T&>(AssignAs(T::eIID, source));
    }

    void Reset() noexcept;

    cSerializable* get() const noexcept { return m_record; }
    explicit operator bool() const noexcept { return m_record != nullptr; }

private:
    cSerializable& AssignAs(record_id_t id, const cSerializable& source);
    void ResetUnless(record_id_t id) noexcept;

    cSerializable* m_record = nullptr;
};

} // namespace velmar
