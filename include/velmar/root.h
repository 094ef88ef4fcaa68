#pragma once

#include "velmar/imports.h"
#include "velmar/object.h"
#include "velmar/serializable.h"

#include <cstdint>

namespace velmar {

struct iObjImpl;

// The one function that a module exports. It returns kEntrySucceeded whatever the reason; with kPluginInit,
// `first` is the cRoot.
using PluginEntryFunction = std::uint32_t(void* first, std::uint32_t reason, void* reserved);
constexpr const char* kPluginEntryName = "PluginEntry";
constexpr std::uint32_t kPluginInit = 100;
constexpr std::uint32_t kEntrySucceeded = 1;

using class_id_t = std::uint32_t;
constexpr class_id_t kBaitwatchClassId = 4024;

// Makes an object on the heap of `host`, or returns null.
using CreateObjectFunction = iObjImpl*(std::uint32_t reserved1, iObj* host, std::uint32_t reserved2,
                                       class_id_t classId);

// The root's property that holds its uxa::IServiceLocator.
constexpr property_id_t pgSERVICE_LOCATOR = 0x20C000E7;

// How the host builds one type of record in place. Neither function fails.
struct RecordDescriptor
{
    void (*construct)(void* place);
    void (*destroy)(void* place);
};

// The host itself; it outlives every module. No operation throws, and a failed one leaves its out argument as
// it was.
//
// Any thread may call.
struct cRoot : iObj
{
    virtual result_t FillImportTable(std::uint32_t reserved, const HostImportRow* table,
                                     std::uint32_t flag) = 0;
    virtual result_t ResolveImport(HostFunction* slot, std::uint32_t interfaceClass, std::uint32_t functionId,
                                   std::uint32_t flag) = 0;
    virtual result_t RegisterClass(interface_id_t iid, class_id_t classId, std::uint32_t reserved1,
                                   std::uint32_t reserved2, CreateObjectFunction* create) = 0;

    virtual result_t FindRecordDescriptor(record_id_t id, const RecordDescriptor** descriptor) = 0;
    virtual result_t CreateRecord(record_id_t id, cSerializable** record) = 0;
    // Creates a record of the source's type when *destination is null.
    virtual result_t CopyRecord(cSerializable** destination, const cSerializable* source) = 0;
    // For what CreateRecord and CopyRecord created.
    virtual result_t ReleaseRecord(cSerializable* record) = 0;

protected:
    ~cRoot() = default;
};

} // namespace velmar
