/*
 * Writes a Usage as text without a line end, such as "3 allocations, 1 objects, 0 references".
 */
#include "host/ledger.h"

#include <ostream>

namespace host {

std::ostream& operator<<(std::ostream& stream, const Usage& usage)
{
    return stream << usage.allocations << " allocations, " << usage.objects << " objects, "
                  << usage.references << " references";
}

} // namespace host
