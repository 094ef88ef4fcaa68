#pragma once

#include "uxa/rtl/services.h"

#include <cstdint>

// How a record describes itself to a host service that was built without knowing its type. The host reads
// these structures, so the order of their fields and functions is part of the contract.
//
// Rows, tables, descriptors and helpers are constants; any thread may use them.
namespace uxa {

struct SerObjRow;

// Builds and destroys records of one type. No operation throws.
struct SerObjDescriptorHelper
{
    // A copy of `source`, or the default record for null. Returns `place`, or null when the copy fails.
    virtual void* Construct(void* place, const void* source) const = 0;
    // The same in memory from the allocator; null when that has none or the copy fails, which frees it.
    virtual void* Create(const void* source, IAllocator* allocator) const = 0;
    // Does not free the memory.
    virtual void Destroy(void* place) const = 0;

protected:
    ~SerObjDescriptorHelper() = default;
};

// Reaches into vectors of one type. A null argument gives kInvalidArgument. No operation throws.
struct SerVectorHelper
{
    // kOutOfMemory when the vector cannot grow, which leaves it as it was.
    virtual result_t Resize(void* vector, std::uint32_t count) const = 0;
    virtual result_t GetSize(const void* vector, std::uint32_t* count) const = 0;
    // The index must be below the count.
    virtual result_t GetElement(void* vector, std::uint32_t index, void** element) const = 0;
    // Null and kNotFound unless the elements are records.
    virtual result_t GetElementDescriptor(const SerObjRow** row) const = 0;

protected:
    ~SerVectorHelper() = default;
};

struct SerObjField
{
    enum TypeCode : std::uint32_t
    {
        kUint8 = 15,
        kUint16 = 17,
        kUint32 = 18,
        kEightBytes = 19,
        kString = 33,
        kBool = 38,
        kStamp = 39,
        kWideString = 64,
    };

    enum Flags : std::uint32_t
    {
        kPlain = 0,
        kVector = 0x2000,
        kRecord = 0x10000,
        kBaseRecord = 0x40080,
        kTerminator = 0xFFFFFFFF,
    };

    std::uint32_t type = 0; // a TypeCode, or with kRecord and kBaseRecord the record's type id
    const char* name = nullptr;
    std::uint32_t flags = kPlain;
    std::uint32_t offset = 0;
    std::uint32_t size = 0; // 0 for a nested or base record
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;
    const SerVectorHelper* vectorHelper = nullptr;
    std::uint32_t reserved3 = 0;
};

// A record type's row in a registry.
struct SerObjRow
{
    std::uint32_t typeId;
    const char* name;
    std::uint32_t size;
    const SerObjField* fields; // ends with a kTerminator entry
    const SerObjDescriptorHelper* descriptor;
};

// One record handed across the border for the time of a call.
struct SerObjRef
{
    void* record = nullptr;
    const SerObjRow* row = nullptr;
    IObject* owner = nullptr; // when set, a reference that the receiver releases
};

// A record type names its own id and row.
template <class T>
concept SerObj = requires
{
    T::kTypeId;
    T::kRow;
};

template <SerObj T>
SerObjRef MakeSerObjRef(T& record) noexcept
{
    return {&record, T::kRow, nullptr};
}

} // namespace uxa
