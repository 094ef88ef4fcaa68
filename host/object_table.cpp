/*
 * Makes and keeps the objects that a module can create: strings, locks, MD5 hashes and files. The
 * table owns each one and finds it by its iObj address, which is the handle the module holds.
 * Create makes an object, SetProperty and FinishCreation prepare it, the module then calls its
 * interface directly, and Close destroys it. The table's lock covers the map but not the use of an
 * object, so an object must not be closed while another call is still using it.
 */
#include "host/object_table.h"

#include "host/file.h"
#include "host/md5.h"
#include "host/utf8.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace host {

using namespace velmar;

// Counted in the ledger from construction to destruction. Only FileObject overrides the two
// virtual calls; the other kinds refuse every property and have nothing to finish.
class ObjectTable::Object : uxa::NonCopyable
{
public:
    explicit Object(Core& core) noexcept : m_core(core) { m_core.ledger.objects.Increment(); }
    virtual ~Object() { m_core.ledger.objects.Decrement(); }

    virtual result_t SetProperty(ObjectTable&, property_id_t, std::span<const std::byte>)
    {
        m_core.Require(false, "SetProperty: an object without properties");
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
            // The terminating null is copied if it fits. For a text of 3 units, a capacity of 4
            // takes it whole and gives kOk; a capacity of 3 takes the units without a null and
            // gives kBufferTooSmall.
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
            // Changed only while the mutex is held, here and in Leave, so the depth needs no
            // protection of its own.
            ++m_depth;
        });
    }

    result_t Leave() override
    {
        // Only the holder, or anyone while there is none, gets the mutex at once.
        const std::unique_lock lock(m_mutex, std::try_to_lock);
        // A thread that is not the holder fails the first test. When nobody holds the lock the
        // attempt succeeds, and the depth of 0 shows that there is nothing to leave.
        if (!lock || m_depth == 0)
            return kNotLocked;
        --m_depth;
        // Gives back the level that Enter took, while the guard gives back its own on return.
        // After two Enters the mutex is held twice: the guard makes it three, this line two, and
        // the return one, which matches the new depth.
        m_mutex.unlock();
        return kOk;
    }

private:
    // Must not be held when the object is closed, as destroying a held mutex is undefined.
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
        // Tested before anything is written. A larger buffer is accepted and only its start is
        // filled.
        if (capacity < kDigestSize)
            return kBufferTooSmall;
        // Digest finishes a copy of the running state, so more bytes can be added afterwards.
        return m_core.Serve(HostCall::Hash, [&] { std::ranges::copy(m_md5.Digest(), digest); });
    }

private:
    Md5 m_md5;
};

template <class T>
T PropertyValue(const Core& core, std::span<const std::byte> bytes)
{
    T value{};
    core.Require(bytes.size() == sizeof(value), "SetProperty: a value of another size");
    // Copied bytewise, because the module's value need not be aligned for T.
    std::memcpy(&value, bytes.data(), sizeof(value));
    return value;
}

// Opened as its properties say, which the module always sets to the same: the host's own copy of them, which
// a change on the module's side does not change.
class FileObject final : public ObjectTable::Object, public cFile
{
public:
    using Object::Object;

    static constexpr property_id_t kName = 0x20900041;
    static constexpr property_id_t kOpenMode = 0x2040004A;
    static constexpr std::uint32_t kCreatedAfresh = 7;
    static constexpr property_id_t kAccess = 0x2040004E;
    static constexpr std::uint32_t kReadAndWritten = 3;

    result_t SetProperty(ObjectTable& objects, property_id_t id, std::span<const std::byte> value) override
    {
        if (id == kName) {
            // The value is the handle of a string object. Its text is copied as UTF-8, so the
            // string may be changed or closed afterwards.
            m_path = ToUtf8(objects.TextOf(static_cast<iObj*>(PropertyValue<void*>(m_core, value))));
            m_named = true;
        } else if (id == kOpenMode) {
            m_openMode = PropertyValue<std::uint32_t>(m_core, value);
            m_core.Require(m_openMode == kCreatedAfresh, "SetProperty: a file not to be created afresh");
        } else if (id == kAccess) {
            m_access = PropertyValue<std::uint32_t>(m_core, value);
            m_core.Require(m_access == kReadAndWritten, "SetProperty: a file not to be read and written");
        } else {
            m_core.Require(false, "SetProperty: a property that a file does not have");
        }
        return kOk;
    }

    result_t FinishCreation() override
    {
        // The properties may come in any order, but all three must have come. 0 stands for a mode
        // or access not yet set.
        m_core.Require(m_named && m_openMode != 0 && m_access != 0,
                       "FinishCreation: a file without its properties");
        // The file is opened only here, once its properties are known. If that throws, m_file
        // stays empty and Write goes on returning kHostNotInitialized.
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
    bool m_named = false;
    std::uint32_t m_openMode = 0;
    std::uint32_t m_access = 0;
    std::optional<File> m_file;
};

// What the module may create, and whether only its task may own one. The host's own copy of the ids, which a
// change on the module's side does not change.
struct Kind
{
    interface_id_t iid;
    plugin_id_t plugin;
    bool ownedByTheTask;
    std::unique_ptr<ObjectTable::Object> (*make)(Core& core);
};

template <class Implementation>
std::unique_ptr<ObjectTable::Object> Make(Core& core)
{
    return std::make_unique<Implementation>(core);
}

constexpr Kind kKinds[] = {
    {100, 0, false, Make<StringObject>},
    {17, 0, true, Make<LockObject>},
    {0xE294, 0xE294, true, Make<Md5Object>},
    {10, 3, true, Make<FileObject>},
};

} // namespace

ObjectTable::ObjectTable(Core& core) : m_core(core) {}

// Defined here because destroying the map's entries needs the complete Object. Objects still open
// are destroyed with it.
ObjectTable::~ObjectTable() = default;

result_t ObjectTable::Create(SystemTable& system, const iObj* parent, interface_id_t iid, plugin_id_t plugin,
                             iObj** handle)
{
    const auto kind =
        std::ranges::find_if(kKinds, [&](const Kind& k) { return k.iid == iid && k.plugin == plugin; });
    m_core.Require(kind != std::end(kKinds), "CreateObject: an object that the host does not make");
    // A kind that is not tied to the task takes any parent but null. The parent is not stored, so
    // closing it does not close what was created under it.
    m_core.Require(kind->ownedByTheTask ? parent == m_core.task.load() : parent != nullptr,
                   "CreateObject: not under the task");
    std::unique_ptr<Object> object = kind->make(m_core);
    // Object and iObj are separate bases of each kind, so their addresses can differ. The map must
    // be keyed by the iObj address, which is what the module passes back.
    iObj* added = dynamic_cast<iObj*>(object.get());
    added->system = &system;
    const std::scoped_lock lock(m_mutex);
    // The handle is written only after the object is in the map, so a failed insertion gives the
    // module nothing.
    m_objects.emplace(added, std::move(object));
    *handle = added;
    return kOk;
}

result_t ObjectTable::SetProperty(iObj* handle, property_id_t id, const void* value, std::uint32_t size)
{
    // Find has released the lock by the time the property is set. A file's name is looked up
    // through this same table, so the lock is taken twice in turn and not nested.
    return Find(handle).SetProperty(*this, id, {static_cast<const std::byte*>(value), size});
}

result_t ObjectTable::FinishCreation(iObj* handle)
{
    return Find(handle).FinishCreation();
}

result_t ObjectTable::Close(iObj* handle) noexcept
{
    return velmar::ResultOf([&] {
        // Declared outside the locked block, so the object's destructor, which may have a file to
        // close, runs after the lock is released.
        std::unique_ptr<Object> closed;
        {
            const std::scoped_lock lock(m_mutex);
            if (const auto found = m_objects.find(handle); found != m_objects.end()) {
                closed = std::move(found->second);
                m_objects.erase(found);
            }
        }
        // Closing the same handle a second time fails here, as the first call has erased it.
        m_core.Require(closed != nullptr, "CloseObject: an object that is not open");
    });
}

std::u16string& ObjectTable::TextOf(iObj* handle)
{
    // The reference returned is to the object's own text and is valid only while the string stays
    // open.
    auto* string = dynamic_cast<StringObject*>(&Find(handle));
    m_core.Require(string != nullptr, "not a string object");
    return string->text;
}

ObjectTable::Object& ObjectTable::Find(iObj* handle)
{
    Object* object = nullptr;
    {
        const std::scoped_lock lock(m_mutex);
        if (const auto found = m_objects.find(handle); found != m_objects.end())
            object = found->second.get();
    }
    m_core.Require(object != nullptr, "an object that is not open");
    return *object;
}

} // namespace host
