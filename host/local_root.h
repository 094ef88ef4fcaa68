#pragma once

#include "host/heap.h"
#include "host/hosted_task.h"
#include "host/message_router.h"
#include "velmar/root.h"

namespace host {

// The two tables through which a module enters the host: the root's, and the system table of every object.
// While it lives, this program's own texts and records are bound to it. Each call holds the module to its
// terms.
//
// Any thread may call.
class LocalRoot final : public velmar::cRoot, velmar::SystemTable
{
public:
    LocalRoot(const MessageRouter& router, Heap& heap, uxa::IServiceLocator& locator,
              HostedTask& task) noexcept;
    ~LocalRoot();

    // For a module that is about to go.
    void ForgetClasses() noexcept { m_task.SetCreateFunction(nullptr); }

    result_t FillImportTable(std::uint32_t reserved, const velmar::HostImportRow* table,
                             std::uint32_t flag) override;
    result_t ResolveImport(velmar::HostFunction* slot, std::uint32_t interfaceClass, std::uint32_t functionId,
                           std::uint32_t flag) override;
    result_t RegisterClass(velmar::interface_id_t iid, velmar::class_id_t classId, std::uint32_t reserved1,
                           std::uint32_t reserved2, velmar::CreateObjectFunction* create) override;
    result_t FindRecordDescriptor(velmar::record_id_t id,
                                  const velmar::RecordDescriptor** descriptor) override;
    result_t CreateRecord(velmar::record_id_t id, velmar::cSerializable** record) override;
    result_t CopyRecord(velmar::cSerializable** destination, const velmar::cSerializable* source) override;
    result_t ReleaseRecord(velmar::cSerializable* record) override;

private:
    result_t Allocate(void** block, std::uint32_t size) override;
    result_t Reallocate(void** block, std::uint32_t size) override;
    result_t Free(void* block) override;
    result_t CreateObject(iObj* parent, iObj** object, velmar::interface_id_t iid,
                          velmar::plugin_id_t plugin) override;
    result_t SetProperty(iObj* object, velmar::property_id_t id, const void* value,
                         std::uint32_t size) override;
    result_t GetProperty(iObj* object, velmar::property_id_t id, void* value, std::uint32_t size) override;
    result_t FinishCreation(iObj* object) override;
    result_t CloseObject(iObj* object) override;
    result_t SendMessage(iObj* object, velmar::message_class_t messageClass, velmar::message_id_t id,
                         iObj* context, void* data, std::uint32_t length) override;
    result_t RegisterHandler(iObj* handler, velmar::message_class_t messageClass, iObj* receiver) override;
    result_t UnregisterHandler(iObj* handler, velmar::message_class_t messageClass, iObj* receiver) override;

    const MessageRouter m_router;
    Core& m_core;
    ObjectTable& m_objects;
    Heap& m_heap;
    uxa::IServiceLocator& m_locator;
    HostedTask& m_task;
};

} // namespace host
