#pragma once

#include "host/core.h"
#include "velmar/host_objects.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace host {

// The string, lock, MD5 and file objects that are open. A handle that is not one of them breaks the host's
// terms.
//
// Any thread may call. No object is made for a page or a URL, so one lock will do.
class ObjectTable : uxa::NonCopyable
{
public:
    class Object;

    explicit ObjectTable(Core& core);
    ~ObjectTable();

    // These three may throw.
    result_t Create(velmar::SystemTable& system, const velmar::iObj* parent, velmar::interface_id_t iid,
                    velmar::plugin_id_t plugin, velmar::iObj** handle);
    result_t SetProperty(velmar::iObj* handle, velmar::property_id_t id, const void* value,
                         std::uint32_t size);
    result_t FinishCreation(velmar::iObj* handle);

    result_t Close(velmar::iObj* handle) noexcept;

    // The text of a string object, to read or to change. Any other handle throws velmar::HostError.
    std::u16string& TextOf(velmar::iObj* handle);

private:
    Object& Find(velmar::iObj* handle);

    Core& m_core;
    std::mutex m_mutex;
    std::map<velmar::iObj*, std::unique_ptr<Object>> m_objects;
};

} // namespace host
