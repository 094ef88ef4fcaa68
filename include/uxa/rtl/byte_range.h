#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace uxa {

// Bytes that stay the caller's, as they are passed through interfaces. The members assume a range that
// IsValid, below, accepts.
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

// Whether a caller's range can be read: it is given, and neither ends before it begins nor has only one end,
// either of which gives a size far beyond any buffer. Unlike <, std::less orders any two pointers.
inline bool IsValid(const ByteRange* range) noexcept
{
    return range && (range->begin ? !std::less<>{}(range->end, range->begin) : !range->end);
}

} // namespace uxa
