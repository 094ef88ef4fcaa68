#pragma once

#include "velmar/messages.h"
#include "velmar/result.h"

#include <cstdint>

namespace velmar {

struct iObj;

using interface_id_t = std::uint32_t;
using plugin_id_t = std::uint32_t;
using property_id_t = std::uint32_t;

// What the host does for every object. Call it through iObj. No operation throws, and a failed one leaves its
// out argument as it was.
//
// Any thread may call.
struct SystemTable
{
    // Blocks are aligned for any type. Reallocate takes a null block too, and keeps the block when it fails.
    virtual result_t Allocate(void** block, std::uint32_t size) = 0;
    virtual result_t Reallocate(void** block, std::uint32_t size) = 0;
    virtual result_t Free(void* block) = 0;

    // A new object takes its properties first and works after FinishCreation. It must be closed either way.
    virtual result_t CreateObject(iObj* parent, iObj** object, interface_id_t iid, plugin_id_t plugin) = 0;
    virtual result_t SetProperty(iObj* object, property_id_t id, const void* value, std::uint32_t size) = 0;
    virtual result_t GetProperty(iObj* object, property_id_t id, void* value, std::uint32_t size) = 0;
    virtual result_t FinishCreation(iObj* object) = 0;
    virtual result_t CloseObject(iObj* object) = 0;

    virtual result_t SendMessage(iObj* object, message_class_t messageClass, message_id_t id, iObj* context,
                                 void* data, std::uint32_t length) = 0;
    // The messages of the class that are sent to `receiver` then reach MsgReceive of `handler`.
    virtual result_t RegisterHandler(iObj* handler, message_class_t messageClass, iObj* receiver) = 0;
    virtual result_t UnregisterHandler(iObj* handler, message_class_t messageClass, iObj* receiver) = 0;

protected:
    ~SystemTable() = default;
};

// Every operation does nothing and returns kHostNotInitialized.
SystemTable& PlaceholderSystemTable() noexcept;

// The part of every object through which the host is reached. It is one word: the host stores its system
// table there when it has created the object.
struct iObj
{
    iObj() = default;
    iObj(const iObj&) = delete;
    iObj& operator=(const iObj&) = delete;

    // The receiver may change the record or the data.
    result_t sysSendMsg(message_class_t messageClass, message_id_t id, cSerializable& record)
    {
        return sysSendMsg(messageClass, id, nullptr, &record, kRecordLength);
    }
    result_t sysSendMsg(message_class_t messageClass, message_id_t id, iObj* context, void* data,
                        std::uint32_t length)
    {
        return system->SendMessage(this, messageClass, id, context, data, length);
    }

    result_t sysRegisterMsgHandler(message_class_t messageClass, iObj* receiver)
    {
        return system->RegisterHandler(this, messageClass, receiver);
    }
    result_t sysUnregisterMsgHandler(message_class_t messageClass, iObj* receiver)
    {
        return system->UnregisterHandler(this, messageClass, receiver);
    }

    [[nodiscard]] result_t sysFinishCreation() { return system->FinishCreation(this); }

    [[nodiscard]] result_t propSetU32(property_id_t id, std::uint32_t value)
    {
        return system->SetProperty(this, id, &value, sizeof(value));
    }
    [[nodiscard]] result_t propSetObject(property_id_t id, iObj* value)
    {
        return system->SetProperty(this, id, &value, sizeof(void*));
    }

    // Null when there is none. No reference is taken.
    void* propGetPtr(property_id_t id)
    {
        void* value = nullptr;
        system->GetProperty(this, id, &value, sizeof(value));
        return value;
    }

    SystemTable* system = &PlaceholderSystemTable();

protected:
    ~iObj() = default;
};

} // namespace velmar
