#pragma once

#include "host/core.h"

#include <cstddef>

namespace host {

// The host heap, which is also the framework's allocator. Any thread may call.
class Heap final : public Service<uxa::IAllocator>
{
public:
    using Service::Service;

    void* Alloc(std::uint32_t size) override { return Reallocate(nullptr, size); }
    void Free(void* block) override;

    // Null when there is no memory; the old block, which may be null, is then kept.
    void* Reallocate(void* block, std::size_t size) noexcept;
};

} // namespace host
