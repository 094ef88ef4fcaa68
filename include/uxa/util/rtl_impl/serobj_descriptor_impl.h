#pragma once

#include "uxa/rtl/exception.h"
#include "uxa/rtl/serobj.h"
#include "uxa/rtl/string.h"
#include "uxa/rtl/vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

// Derives descriptors, vector helpers and field tables from the C++ types of the records.
namespace uxa {

template <class T>
struct SerObjDescriptorImpl final : SerObjDescriptorHelper
{
    void* Construct(void* place, const void* source) const override
    {
        const result_t result = ResultOfCall([&] {
            if (source)
                new (place) T(*static_cast<const T*>(source));
            else
                new (place) T();
        });
        return Failed(result) ? nullptr : place;
    }

    void* Create(const void* source, IAllocator* allocator) const override
    {
        void* place = allocator->Alloc(sizeof(T));
        if (place && !Construct(place, source)) {
            allocator->Free(place);
            return nullptr;
        }
        return place;
    }

    void Destroy(void* place) const override { std::destroy_at(static_cast<T*>(place)); }
};

template <class V>
struct SerVectorHelperImpl final : SerVectorHelper
{
    result_t Resize(void* vector, std::uint32_t count) const override
    {
        if (!vector)
            return kInvalidArgument;
        return ResultOfCall([&] { static_cast<V*>(vector)->resize(count); });
    }

    result_t GetSize(const void* vector, std::uint32_t* count) const override
    {
        if (!vector || !count)
            return kInvalidArgument;
        *count = static_cast<std::uint32_t>(static_cast<const V*>(vector)->size());
        return kOk;
    }

    result_t GetElement(void* vector, std::uint32_t index, void** element) const override
    {
        if (!vector || !element)
            return kInvalidArgument;
        *element = static_cast<V*>(vector)->data() + index;
        return kOk;
    }

    result_t GetElementDescriptor(const SerObjRow** row) const override
    {
        return ResultOfCall([&] {
            if (!row)
                throw InvalidArgumentException(__FILE__, __LINE__);
            *row = nullptr;
            if constexpr (SerObj<typename V::value_type>)
                *row = V::value_type::kRow;
            return *row ? kOk : kNotFound;
        });
    }
};

template <class T>
inline constexpr SerObjDescriptorImpl<T> kSerObjDescriptor;

template <class V>
inline constexpr SerVectorHelperImpl<V> kSerVectorHelper;

template <class T>
constexpr std::uint32_t SerTypeOf()
{
    if constexpr (SerObj<T>)
        return T::kTypeId;
    else if constexpr (std::is_same_v<T, string_t>)
        return SerObjField::kString;
    else if constexpr (std::is_same_v<T, wstring_t>)
        return SerObjField::kWideString;
    else if constexpr (std::is_same_v<T, bool>)
        return SerObjField::kBool;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return SerObjField::kUint8;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return SerObjField::kUint16;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return SerObjField::kUint32;
    else {
        static_assert(std::is_arithmetic_v<T> && sizeof(T) == 8, "no type code for this field");
        return SerObjField::kEightBytes;
    }
}

template <class T>
constexpr SerObjField MakeSerObjField(const char* name, std::uint32_t offset)
{
    if constexpr (requires { requires std::is_same_v<T, vector_t<typename T::value_type>>; }) {
        SerObjField field = MakeSerObjField<typename T::value_type>(name, offset);
        field.flags |= SerObjField::kVector;
        field.size = sizeof(T);
        field.vectorHelper = &kSerVectorHelper<T>;
        return field;
    } else if constexpr (SerObj<T>) {
        return {.type = T::kTypeId, .name = name, .flags = SerObjField::kRecord, .offset = offset};
    } else {
        return {.type = SerTypeOf<T>(), .name = name, .offset = offset, .size = sizeof(T)};
    }
}

// The entry for the record that `T` holds as its first member, `base`.
template <class T>
constexpr SerObjField MakeSerObjBaseField()
{
    static_assert(offsetof(T, base) == 0);
    return {.type = decltype(T::base)::kTypeId, .flags = SerObjField::kBaseRecord};
}

// A field table: the entries and the terminator.
template <std::size_t Count>
struct SerObjFieldTable
{
    template <class... Fields>
    constexpr SerObjFieldTable(const Fields&... fields)
        : entries{fields..., {.flags = SerObjField::kTerminator}}
    {}

    SerObjField entries[Count + 1];
};

template <class... Fields>
SerObjFieldTable(const Fields&...) -> SerObjFieldTable<sizeof...(Fields)>;

template <SerObj T, std::size_t Count>
constexpr SerObjRow MakeSerObjRow(const char* name, const SerObjFieldTable<Count>& fields)
{
    return {T::kTypeId, name, sizeof(T), fields.entries, &kSerObjDescriptor<T>};
}

} // namespace uxa

#define UXA_SEROBJ_FIELD(Record, member)                                                                     \
    ::uxa::MakeSerObjField<decltype(Record::member)>(#member, offsetof(Record, member))
