#include "velmar/serializable.h"

#include "velmar/binding.h"
#include "velmar/root.h"

#include <new>

namespace velmar {

result_t cSerializable::clear()
{
    cRoot* root = Root();
    if (!root)
        return kNotInitialized;
    const RecordDescriptor* descriptor = nullptr;
    if (const result_t result = root->FindRecordDescriptor(getIID(), &descriptor); Failed(result))
        return result;
    if (!descriptor)
        return kNotFound;

    const std::uint32_t kept = header;
    void* place = dynamic_cast<void*>(this);
    descriptor->destroy(place);
    descriptor->construct(place);
    std::launder(this)->header = kept;
    return kOk;
}

} // namespace velmar
