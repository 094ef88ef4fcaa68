/*
 * Copies a record field by field, led by two rows that describe the source and the target.
 * CopyRecord walks both field tables in step and sends each field to CopyValue, or to CopyVector,
 * which calls CopyValue for each element. CopyValue comes back to CopyRecord for a nested record,
 * so nesting may go to any depth. A mismatch throws midway, and the fields copied before it keep
 * their new values.
 */
#include "host/copy_record.h"

#include "uxa/rtl/exception.h"
#include "webnetstat/records.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace host {
namespace {

using uxa::SerObjField;

void Require(bool condition)
{
    if (!condition)
        throw uxa::InvalidArgumentException(__FILE__, __LINE__, u"The records do not match");
}

// A nested record is named by its type id only.
const uxa::SerObjRow* RowOf(std::uint32_t typeId)
{
    const auto registry = webnetstat::Registry();
    const auto row = std::ranges::find(registry, typeId, &uxa::SerObjRow::typeId);
    // An unknown type gives null, which CopyRecord then refuses, so a new field kind without a
    // case in CopyValue ends in an exception.
    return row == registry.end() ? nullptr : &*row;
}

template <class T>
void CopyAs(const void* from, void* to)
{
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

void CopyValue(std::uint32_t type, void* from, void* to)
{
    switch (type) {
    case SerObjField::kBool:
        return CopyAs<bool>(from, to);
    case SerObjField::kUint8:
        return CopyAs<std::uint8_t>(from, to);
    case SerObjField::kUint16:
        return CopyAs<std::uint16_t>(from, to);
    case SerObjField::kUint32:
        return CopyAs<std::uint32_t>(from, to);
    case SerObjField::kEightBytes:
    case SerObjField::kStamp:
        // Only the eight bytes matter here, so they are copied without giving them a type.
        std::memcpy(to, from, sizeof(std::uint64_t));
        return;
    case SerObjField::kString:
        return CopyAs<uxa::string_t>(from, to);
    case SerObjField::kWideString:
        return CopyAs<uxa::wstring_t>(from, to);
    default:
        return CopyRecord({from, RowOf(type)}, {to, RowOf(type)});
    }
}

void CopyVector(const SerObjField& fromField, void* from, const SerObjField& toField, void* to)
{
    std::uint32_t count = 0;
    Require(uxa::Succeeded(fromField.vectorHelper->GetSize(from, &count)));
    // A vector that cannot grow says why, as the lack of memory that it mostly is.
    if (const uxa::result_t grown = toField.vectorHelper->Resize(to, count); uxa::Failed(grown))
        throw uxa::ResultCodeException(__FILE__, __LINE__, u"A vector of the records cannot grow", grown);
    for (std::uint32_t index = 0; index < count; ++index) {
        void* fromElement = nullptr;
        void* toElement = nullptr;
        Require(uxa::Succeeded(fromField.vectorHelper->GetElement(from, index, &fromElement)) &&
                uxa::Succeeded(toField.vectorHelper->GetElement(to, index, &toElement)));
        CopyValue(fromField.type, fromElement, toElement);
    }
}

void* PlaceOf(const SerObjField& field, void* record)
{
    // The offset comes from the side's own row, so the two records may place the same field
    // differently.
    return static_cast<std::byte*>(record) + field.offset;
}

} // namespace

void CopyRecord(const uxa::SerObjRef& from, const uxa::SerObjRef& to)
{
    Require(from.record && from.row && to.record && to.row && from.row->typeId == to.row->typeId);
    for (const SerObjField *source = from.row->fields, *target = to.row->fields;; ++source, ++target) {
        // Compared before the terminator is looked for, so both tables must end at the same field
        // and neither is read past its end.
        Require(source->type == target->type && source->flags == target->flags);
        if (source->flags == SerObjField::kTerminator)
            return;
        if (source->flags & SerObjField::kVector)
            CopyVector(*source, PlaceOf(*source, from.record), *target, PlaceOf(*target, to.record));
        else
            CopyValue(source->type, PlaceOf(*source, from.record), PlaceOf(*target, to.record));
    }
}

} // namespace host
