#include "host/heap.h"

#include <algorithm>
#include <cstdlib>

namespace host {

void Heap::Free(void* block)
{
    if (!block)
        return;
    std::free(block);
    m_core.ledger.allocations.Decrement();
}

void* Heap::Reallocate(void* block, std::size_t size) noexcept
{
    if (m_core.Fails(HostCall::Allocate))
        return nullptr;
    const bool isNew = block == nullptr;
    // For a size of 0 realloc would free the block.
    void* grown = std::realloc(block, std::max<std::size_t>(size, 1));
    if (grown && isNew)
        m_core.ledger.allocations.Increment();
    return grown;
}

} // namespace host
