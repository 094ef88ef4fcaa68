#pragma once

#include "host/heap.h"
#include "uxa/rtl/io.h"

#include <string_view>

namespace host {

// Streams that live on the host heap. Any thread may call.
class TemporaryStreams final : public Service<uxa::ITemporaryIoFactory>
{
public:
    TemporaryStreams(Core& core, Heap& heap) noexcept : Service(core), m_heap(heap) {}

    result_t Create(uxa::IIO** stream) override;

    // A stream at the start of a copy of the bytes. Throws std::bad_alloc.
    uxa::objptr_t<uxa::IIO> CreateFrom(std::string_view bytes);

private:
    Heap& m_heap;
};

} // namespace host
