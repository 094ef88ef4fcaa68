#pragma once

#include <cstddef>
#include <string_view>

namespace bench {

// How a page reaches the module and its peer alike.
template <class Sink>
void ForEachChunk(std::string_view page, const Sink& sink)
{
    constexpr std::size_t kChunkSize = 16 << 10;
    for (std::size_t offset = 0; offset < page.size(); offset += kChunkSize)
        sink(page.substr(offset, kChunkSize));
}

} // namespace bench
