#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace uxa {

// Bytes that stay the caller's, as they are passed through interfaces.
struct ByteRange
{
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;

    static ByteRange Of(std::string_view bytes) noexcept
    {
        const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
        return {first, first + bytes.size()};
    }

    const std::uint8_t* data() const noexcept { return begin; }
    std::size_t size() const noexcept { return static_cast<std::size_t>(end - begin); }
    bool empty() const noexcept { return begin == end; }
    std::string_view view() const noexcept { return {reinterpret_cast<const char*>(begin), size()}; }
};

} // namespace uxa
