#include "host/object_table.h"

#include "host/file.h"
#include "host/md5.h"
#include "host/utf8.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace host {

using namespace velmar;

class ObjectTable::Object : uxa::NonCopyable
{
public:
    explicit Object(Core& core) noexcept : m_core(core) { m_core.ledger.objects.Increment(); }
    virtual ~Object() { m_core.ledger.objects.Decrement(); }

    virtual result_t SetProperty(ObjectTable&, property_id_t, std::span<const std::byte>)
    {
        return kHostPropertyNotFound;
    }
    virtual result_t FinishCreation() { return kOk; }

protected:
    Core& m_core;
};

namespace {

class StringObject final : public ObjectTable::Object, public cString
{
public:
    using Object::Object;

    result_t SetText(const char16_t* source, std::uint32_t length) override
    {
        return m_core.Serve(HostCall::String, [&] { text.assign(source, length); });
    }

    result_t GetLength(std::uint32_t* length) override
    {
        return m_core.Serve(HostCall::String, [&] { *length = static_cast<std::uint32_t>(text.size()); });
    }

    result_t GetText(char16_t* buffer, std::uint32_t capacity) override
    {
        return m_core.Serve(HostCall::String, [&] {
            std::copy_n(text.c_str(), std::min<std::size_t>(capacity, text.size() + 1), buffer);
            return capacity > text.size() ? kOk : kBufferTooSmall;
        });
    }

    std::u16string text;
};

class LockObject final : public ObjectTable::Object, public cLock
{
public:
    using Object::Object;

    result_t Enter() override
    {
        return m_core.Serve(HostCall::Lock, [&] {
            m_mutex.lock();
            ++m_depth;
        });
    }

    result_t Leave() override
    {
        // Only the holder, or anyone while there is none, gets the mutex at once.
        const std::unique_lock lock(m_mutex, std::try_to_lock);
        if (!lock || m_depth == 0)
            return kNotLocked;
        --m_depth;
        m_mutex.unlock();
        return kOk;
    }

private:
    std::recursive_mutex m_mutex;
    std::size_t m_depth = 0;
};

class Md5Object final : public ObjectTable::Object, public cHashMd5
{
public:
    using Object::Object;

    result_t Reset() override
    {
        return m_core.Serve(HostCall::Hash, [&] { m_md5 = {}; });
    }

    result_t Update(const void* bytes, std::uint32_t size) override
    {
        return m_core.Serve(HostCall::Hash, [&] { m_md5.Update(bytes, size); });
    }

    result_t GetDigest(std::uint8_t* digest, std::uint32_t capacity) override
    {
        if (capacity < kDigestSize)
            return kBufferTooSmall;
        return m_core.Serve(HostCall::Hash, [&] { std::ranges::copy(m_md5.Digest(), digest); });
    }

private:
    Md5 m_md5;
};

template <class T>
T PropertyValue(std::span<const std::byte> bytes)
{
    T value{};
    if (bytes.size() != sizeof(value))
        throw HostError("Can't set property", kInvalidSize);
    std::memcpy(&value, bytes.data(), sizeof(value));
    return value;
}

class FileObject final : public ObjectTable::Object, public cFile
{
public:
    using Object::Object;

    result_t SetProperty(ObjectTable& objects, property_id_t id, std::span<const std::byte> value) override
    {
        if (id == kNameProperty)
            m_path = ToUtf8(objects.TextOf(static_cast<iObj*>(PropertyValue<void*>(value))));
        else if (id == kOpenModeProperty)
            m_openMode = PropertyValue<std::uint32_t>(value);
        else if (id == kAccessProperty)
            m_access = PropertyValue<std::uint32_t>(value);
        else
            return kHostPropertyNotFound;
        return kOk;
    }

    result_t FinishCreation() override
    {
        if (m_openMode != kCreateOrTruncate || m_access != kReadAndWrite)
            return kNotSupported;
        m_file.emplace(m_path, File::Mode::Rewrite);
        return kOk;
    }

    result_t Write(std::uint64_t offset, const void* bytes, std::uint32_t size) override
    {
        if (!m_file)
            return kHostNotInitialized;
        return m_core.Serve(HostCall::WriteFile, [&] {
            m_file->Write(offset, {static_cast<const std::byte*>(bytes), size});
        });
    }

private:
    std::string m_path;
    std::uint32_t m_openMode = 0;
    std::uint32_t m_access = 0;
    std::optional<File> m_file;
};

template <class T>
bool Names(interface_id_t iid, plugin_id_t plugin)
{
    return iid == T::kInterfaceId && plugin == T::kPluginId;
}

} // namespace

ObjectTable::ObjectTable(Core& core) : m_core(core) {}

ObjectTable::~ObjectTable() = default;

result_t ObjectTable::Create(SystemTable& system, interface_id_t iid, plugin_id_t plugin, iObj** handle)
{
    const auto add = [&](auto object) {
        iObj* added = object.get();
        added->system = &system;
        const std::scoped_lock lock(m_mutex);
        m_objects.emplace(added, std::move(object));
        *handle = added;
        return kOk;
    };
    if (Names<cString>(iid, plugin))
        return add(std::make_unique<StringObject>(m_core));
    if (Names<cLock>(iid, plugin))
        return add(std::make_unique<LockObject>(m_core));
    if (Names<cHashMd5>(iid, plugin))
        return add(std::make_unique<Md5Object>(m_core));
    if (Names<cFile>(iid, plugin))
        return add(std::make_unique<FileObject>(m_core));
    return kHostInterfaceNotFound;
}

result_t ObjectTable::SetProperty(iObj* handle, property_id_t id, const void* value, std::uint32_t size)
{
    return Find(handle).SetProperty(*this, id, {static_cast<const std::byte*>(value), size});
}

result_t ObjectTable::FinishCreation(iObj* handle)
{
    return Find(handle).FinishCreation();
}

result_t ObjectTable::Close(iObj* handle) noexcept
{
    const std::scoped_lock lock(m_mutex);
    return m_objects.erase(handle) != 0 ? kOk : kInvalidHandle;
}

std::u16string& ObjectTable::TextOf(iObj* handle)
{
    if (auto* string = dynamic_cast<StringObject*>(&Find(handle)))
        return string->text;
    throw HostError("Not a string object", kInvalidType);
}

ObjectTable::Object& ObjectTable::Find(iObj* handle)
{
    const std::scoped_lock lock(m_mutex);
    const auto found = m_objects.find(handle);
    if (found == m_objects.end())
        throw HostError("Unknown object", kInvalidHandle);
    return *found->second;
}

} // namespace host
