#pragma once

#include "velmar/result.h"

#include <cstdint>
#include <utility>

namespace velmar {

using record_id_t = std::uint32_t;

// The root of every record that the host and a module exchange. The order of the first twelve operations is
// part of the contract; none of them throws, and the Reserved ones hold slots that have no use here.
//
// Records copy like any value, and a copy that the host has no memory for throws HostError. After that
// operator= may have copied some of the fields; assign and CopyFrom copy all or none.
//
// One thread at a time.
struct cSerializable
{
    // Every record is based on this id.
    static constexpr record_id_t eIID = 0xFFFFFFFF;

    virtual record_id_t getIID() const = 0;
    virtual bool isBasedOn(record_id_t id) const = 0;
    // Copies the fields of this type, or unless `exactOnly` those of the nearest base that the source shares.
    [[nodiscard]] virtual result_t assign(const cSerializable& source, bool exactOnly, bool checkOnly) = 0;
    [[nodiscard]] virtual result_t copyTo(cSerializable& destination, bool exactOnly) const
    {
        return destination.assign(*this, exactOnly, false);
    }
    // The type's size in the host's 32-bit layout, which says nothing about this process.
    virtual std::uint32_t sizeOf() const = 0;
    virtual std::uint32_t Reserved6() { return 0; }
    virtual void Reserved7() {}
    // Has the host give every field but the header its preset.
    [[nodiscard]] virtual result_t clear();
    virtual void Reserved9() {}
    virtual void Reserved10() {}
    virtual std::uint32_t Reserved11() { return 0; }
    virtual std::uint32_t Reserved12() { return 0; }

    virtual ~cSerializable() = default;

    // Throws HostError unless the source is based on this record's type and every field was copied.
    void CopyFrom(const cSerializable& source)
    {
        ThrowIfFailed(assign(source, true, false), "Can't copy record");
    }

    // Belongs to the object, so no copy touches it.
    std::uint32_t header = 1;

protected:
    cSerializable() = default;
    cSerializable(const cSerializable&) noexcept {}
    cSerializable& operator=(const cSerializable&) noexcept { return *this; }

    // The end of the chains that Record walks.
    static constexpr bool Declares(record_id_t id) noexcept { return id == eIID; }
    static result_t AssignNearest(cSerializable&, const cSerializable&, bool) { return kInvalidType; }
};

// Gives the record type `Self` its operations. It has the fields of `Base`, and answers for the ids of
// `DeclaredBase`, which is `Base` or one of its bases.
template <class Self, record_id_t Id, std::uint32_t Size, class Base = cSerializable,
          class DeclaredBase = Base>
struct Record : Base
{
    static constexpr record_id_t eIID = Id;

    record_id_t getIID() const override { return Id; }
    bool isBasedOn(record_id_t id) const override { return Declares(id); }
    std::uint32_t sizeOf() const override { return Size; }

    [[nodiscard]] result_t assign(const cSerializable& source, bool exactOnly, bool checkOnly) override
    {
        if (exactOnly && !source.isBasedOn(Id))
            return kHostInexactType;
        return ResultOf([&] { return AssignNearest(*this, source, checkOnly); });
    }

protected:
    static constexpr bool Declares(record_id_t id) noexcept { return id == Id || DeclaredBase::Declares(id); }

    static result_t AssignNearest(Record& target, const cSerializable& source, bool checkOnly)
    {
        if (!source.isBasedOn(Id))
            return DeclaredBase::AssignNearest(target, source, checkOnly);
        const auto* fields = dynamic_cast<const Self*>(&source);
        if (!fields)
            return kInvalidType;
        // Only the copy can fail, and it is made before the target is touched.
        if (!checkOnly)
            static_cast<Self&>(target) = Self(*fields);
        return kOk;
    }
};

// Null unless the record is based on T and really is one.
template <class T>
T* RecordCast(cSerializable* record) noexcept
{
    return record && record->isBasedOn(T::eIID) ? dynamic_cast<T*>(record) : nullptr;
}

template <class T>
const T* RecordCast(const cSerializable* record) noexcept
{
    return RecordCast<T>(const_cast<cSerializable*>(record));
}

} // namespace velmar
