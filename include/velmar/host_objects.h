#pragma once

#include "velmar/object.h"

#include <cstdint>
#include <memory>

// The objects that the host makes on request. Only a cLock may be called by several threads at once.
namespace velmar {

constexpr plugin_id_t kAnyPlugin = 0;

// A UTF-16 text. Lengths and capacities count characters.
struct cString : iObj
{
    static constexpr interface_id_t kInterfaceId = 100;
    static constexpr plugin_id_t kPluginId = kAnyPlugin;

    virtual result_t SetText(const char16_t* text, std::uint32_t length) = 0;
    virtual result_t GetLength(std::uint32_t* length) = 0;
    // Copies what fits, and says kBufferTooSmall unless the text and its terminator did.
    virtual result_t GetText(char16_t* buffer, std::uint32_t capacity) = 0;

protected:
    ~cString() = default;
};

// The thread that holds it may take it again.
struct cLock : iObj
{
    static constexpr interface_id_t kInterfaceId = 17;
    static constexpr plugin_id_t kPluginId = kAnyPlugin;

    virtual result_t Enter() = 0;
    virtual result_t Leave() = 0;

protected:
    ~cLock() = default;
};

struct cHashMd5 : iObj
{
    static constexpr interface_id_t kInterfaceId = 0xE294;
    static constexpr plugin_id_t kPluginId = 0xE294;
    static constexpr std::uint32_t kDigestSize = 16;

    virtual result_t Reset() = 0;
    virtual result_t Update(const void* bytes, std::uint32_t size) = 0;
    virtual result_t GetDigest(std::uint8_t* digest, std::uint32_t capacity) = 0;

protected:
    ~cHashMd5() = default;
};

// Opened by sysFinishCreation, as its three properties say.
struct cFile : iObj
{
    static constexpr interface_id_t kInterfaceId = 10;
    static constexpr plugin_id_t kPluginId = 3;

    // A cString, whose text is copied.
    static constexpr property_id_t kNameProperty = 0x20900041;
    static constexpr property_id_t kOpenModeProperty = 0x2040004A;
    static constexpr std::uint32_t kCreateOrTruncate = 7;
    static constexpr property_id_t kAccessProperty = 0x2040004E;
    static constexpr std::uint32_t kReadAndWrite = 3;

    // Fails unless every byte was written.
    virtual result_t Write(std::uint64_t offset, const void* bytes, std::uint32_t size) = 0;

protected:
    ~cFile() = default;
};

struct HostObjectCloser
{
    void operator()(iObj* object) const noexcept { object->system->CloseObject(object); }
};

// Closes its object through the object's own system table.
template <class T>
using HostObject = std::unique_ptr<T, HostObjectCloser>;

// For an object that needs properties: set them, then call its sysFinishCreation. A success that gives no
// object is the creation's failure, since nothing could be called or closed.
template <class T>
[[nodiscard]] result_t BeginHostObject(iObj& parent, HostObject<T>& object) noexcept
{
    iObj* created = nullptr;
    const result_t result = parent.system->CreateObject(&parent, &created, T::kInterfaceId, T::kPluginId);
    object.reset(static_cast<T*>(created));
    return Succeeded(result) && !created ? kNotFound : result;
}

// `object` is ready for use, or null after a failure.
template <class T>
[[nodiscard]] result_t CreateHostObject(iObj& parent, HostObject<T>& object) noexcept
{
    result_t result = BeginHostObject(parent, object);
    if (Succeeded(result))
        result = object->sysFinishCreation();
    if (Failed(result))
        object.reset();
    return result;
}

} // namespace velmar
