#pragma once

#include "velmar/root.h"

#include <cstddef>

namespace host {

struct RecordType
{
    velmar::record_id_t id;
    std::size_t size; // in this process, which sizeOf does not tell
    velmar::RecordDescriptor descriptor;
};

// Null for an id that the host does not know.
const RecordType* FindRecordType(velmar::record_id_t id) noexcept;

} // namespace host
