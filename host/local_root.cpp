/*
 * Serves the calls that a module makes on the root and on the system table of its objects. Most
 * bodies run inside the core's Serve or Hand under a HostCall kind and check their arguments with
 * Require before they act. Records are heap blocks with a type constructed in them, so one made by
 * CreateRecord must end in ReleaseRecord. Object calls go on to the object table, messages to the
 * router, and handlers and the task class to the hosted task.
 */
#include "host/local_root.h"

#include "host/imports.h"
#include "host/record_types.h"
#include "velmar/binding.h"

#include <cstring>

namespace host {

using namespace velmar;

namespace {

// Throws for an id without a type, so both callers use it inside a Hand body and before they take
// any memory.
const RecordType& KnownType(record_id_t id)
{
    if (const RecordType* type = FindRecordType(id))
        return *type;
    throw HostError("Unknown record type", kHostNotFound);
}

} // namespace

// The router is copied because LocalHost passes a temporary one. Its members are references, so
// the copy still reaches the same services.
LocalRoot::LocalRoot(const MessageRouter& router, Heap& heap, uxa::IServiceLocator& locator,
                     HostedTask& task) noexcept
    : m_router(router),
      m_core(router.core),
      m_objects(router.objects),
      m_heap(heap),
      m_locator(locator),
      m_task(task)
{
    // The root is an object too, so it needs a system table like those that ObjectTable::Create
    // sets up, and it is its own.
    system = this;
    m_task.Attach(*this);
    BindToHost(*this);
}

LocalRoot::~LocalRoot()
{
    UnbindFromHost();
}

result_t LocalRoot::FillImportTable(std::uint32_t reserved, const HostImportRow* table, std::uint32_t flag)
{
    return m_core.Serve(HostCall::Import, [&] {
        // One flag covers the whole table, which ends at the first row with a null slot. An empty
        // table is therefore no error.
        m_core.Require(reserved == 0 && flag == kOptionalImport && table,
                       "FillImportTable: not optional rows with a reserved word of 0");
        // With that flag a row that the host does not know is left empty, and only a call of it would fail.
        for (; table->slot; ++table) {
            const Imports::Export* function = Imports::Find(table->interfaceClass, table->functionId);
            *table->slot = function ? function->function : nullptr;
        }
    });
}

result_t LocalRoot::ResolveImport(HostFunction* slot, std::uint32_t interfaceClass, std::uint32_t functionId,
                                  std::uint32_t flag)
{
    return m_core.Hand(HostCall::Import, slot, [&] {
        const Imports::Export* function = Imports::Find(interfaceClass, functionId);
        m_core.Require(slot && (function || flag == kOptionalImport),
                       "ResolveImport: a function that the host does not have");
        // A known function must be asked for with the flag it is exported with, so a required one
        // cannot be fetched as optional. FillImportTable makes no such check on its rows.
        m_core.Require(!function || function->flag == flag, "ResolveImport: with another flag than its own");
        if (!function)
            return kMethodNotFound;
        *slot = function->function;
        return kOk;
    });
}

result_t LocalRoot::RegisterClass(interface_id_t iid, class_id_t classId, std::uint32_t reserved1,
                                  std::uint32_t reserved2, CreateObjectFunction* create)
{
    return m_core.Serve(HostCall::RegisterClass, [&] {
        m_core.Require(iid == 23 && classId == 4024 && reserved1 == 0 && reserved2 == 0 && create,
                       "RegisterClass: not task class 4024 with reserved words of 0");
        m_task.SetCreateFunction(create);
    });
}

result_t LocalRoot::FindRecordDescriptor(record_id_t id, const RecordDescriptor** descriptor)
{
    return m_core.Hand(HostCall::Record, descriptor, [&] { *descriptor = &KnownType(id).descriptor; });
}

result_t LocalRoot::CreateRecord(record_id_t id, cSerializable** record)
{
    return m_core.Hand(HostCall::Record, record, [&] {
        const RecordType& type = KnownType(id);
        // Taken from the heap directly, so the GivesNothing test that Reallocate makes for
        // HostCall::Allocate has no say here.
        void* place = m_heap.Reallocate(nullptr, type.size);
        if (!place)
            return kOutOfMemory;
        type.descriptor.construct(place);
        // Every record begins with its cSerializable.
        *record = static_cast<cSerializable*>(place);
        return kOk;
    });
}

result_t LocalRoot::CopyRecord(cSerializable** destination, const cSerializable* source)
{
    // An existing destination is written in place and stays the caller's. Only a null one gets a
    // new record, which the caller then owns.
    if (*destination)
        return m_core.Serve(HostCall::Record, [&] { return source->copyTo(**destination, true); });

    cSerializable* created = nullptr;
    result_t result = CreateRecord(source->getIID(), &created);
    // CreateRecord can succeed without giving a record. The destination then stays null, and there
    // is nothing to copy into.
    if (Succeeded(result) && !created)
        return kOk;
    if (Succeeded(result))
        result = source->copyTo(*created, true);
    // The caller sees the new record only once it is fully copied. After a failed CreateRecord,
    // created is null; ReleaseRecord refuses that harmlessly, and the first error is the one
    // returned.
    if (Succeeded(result))
        *destination = created;
    else
        ReleaseRecord(created);
    return result;
}

result_t LocalRoot::ReleaseRecord(cSerializable* record)
{
    if (!record)
        return kInvalidArgument;
    // The record was constructed in a heap block, so its destructor and the release of the block
    // are separate steps, in this order.
    record->~cSerializable();
    return Free(record);
}

result_t LocalRoot::Allocate(void** block, std::uint32_t size)
{
    // Starting from null asks for a fresh block, so what the caller's pointer held before is never
    // read. On failure it is left as it was.
    void* allocated = nullptr;
    const result_t result = Reallocate(&allocated, size);
    if (Succeeded(result))
        *block = allocated;
    return result;
}

result_t LocalRoot::Reallocate(void** block, std::uint32_t size)
{
    // Here the call succeeds with a null block, so kOk alone does not promise memory.
    if (m_core.GivesNothing(HostCall::Allocate)) {
        *block = nullptr;
        return kOk;
    }
    void* grown = m_heap.Reallocate(*block, size);
    if (!grown)
        return kOutOfMemory;
    *block = grown;
    return kOk;
}

result_t LocalRoot::Free(void* block)
{
    m_heap.Free(block);
    return kOk;
}

result_t LocalRoot::CreateObject(iObj* parent, iObj** object, interface_id_t iid, plugin_id_t plugin)
{
    return m_core.Hand(HostCall::CreateObject, object,
                       [&] { return m_objects.Create(*this, parent, iid, plugin, object); });
}

result_t LocalRoot::SetProperty(iObj* object, property_id_t id, const void* value, std::uint32_t size)
{
    return m_core.Serve(HostCall::SetProperty,
                        [&] { return m_objects.SetProperty(object, id, value, size); });
}

result_t LocalRoot::GetProperty(iObj* object, property_id_t id, void* value, std::uint32_t size)
{
    return m_core.Hand(HostCall::GetProperty, static_cast<void**>(value), [&] {
        const void* locator = &m_locator;
        m_core.Require(object == this && id == 0x20C000E7 && value && size == sizeof(locator),
                       "GetProperty: not the root's service locator");
        // What is copied is the locator's address, not the locator. With 8-byte pointers the size
        // must be 8.
        std::memcpy(value, &locator, sizeof(locator));
    });
}

result_t LocalRoot::FinishCreation(iObj* object)
{
    return m_core.Serve(HostCall::FinishCreation, [&] { return m_objects.FinishCreation(object); });
}

result_t LocalRoot::CloseObject(iObj* object)
{
    // Close turns its own errors into a result, so this needs no Serve around it.
    return m_objects.Close(object);
}

result_t LocalRoot::SendMessage(iObj* object, message_class_t messageClass, message_id_t id, iObj* context,
                                void* data, std::uint32_t length)
{
    return m_router.Deliver({object, messageClass, id, context, data, length});
}

result_t LocalRoot::RegisterHandler(iObj* handler, message_class_t messageClass, iObj* receiver)
{
    return m_core.Serve(HostCall::RegisterHandler,
                        [&] { return m_task.RegisterHandler(handler, messageClass, receiver); });
}

result_t LocalRoot::UnregisterHandler(iObj* handler, message_class_t messageClass, iObj* receiver)
{
    // The handler is removed before Serve is entered, so the removal does not depend on whether
    // Serve runs its body, which only passes the result on.
    const result_t result =
        ResultOf([&] { return m_task.UnregisterHandler(handler, messageClass, receiver); });
    return m_core.Serve(HostCall::UnregisterHandler, [&] { return result; });
}

} // namespace host
