#include "content_filtering/internal/helpers/sync/locked_object.h"

#include "content_filtering/internal/helpers/exception/logic_error.h"

namespace cf::helpers {

void ThrowReleasedObjectAccess()
{
    throw LogicError(__FILE__, __LINE__, "LockedObject::Access: released object access attemtp",
                     std::nullopt);
}

} // namespace cf::helpers
