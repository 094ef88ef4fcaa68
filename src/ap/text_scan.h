#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Skipping through runs of text, a block at a time where the processor allows it.
namespace ap {

#ifdef __SSE2__
namespace block {

constexpr std::ptrdiff_t kSize = 16;

// Compares lane by lane, with the same operators as one character.
using Bytes = std::uint8_t __attribute__((vector_size(kSize)));

inline __m128i Load(const void* from) noexcept
{
    return _mm_loadu_si128(static_cast<const __m128i*>(from));
}

// ASCII keeps its value; every other unit saturates to 0x7F or 0x80.
inline Bytes Narrow(const char16_t* units) noexcept
{
    return std::bit_cast<Bytes>(_mm_packs_epi16(Load(units), Load(units + kSize / 2)));
}

inline void Widen(__m128i bytes, char16_t* units) noexcept
{
    auto* halves = reinterpret_cast<__m128i*>(units);
    _mm_storeu_si128(halves, _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    _mm_storeu_si128(halves + 1, _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
}

// One bit for each lane that has its top bit set.
template <class Lanes>
unsigned TopBits(Lanes lanes) noexcept
{
    return _mm_movemask_epi8(std::bit_cast<__m128i>(lanes));
}

} // namespace block
#endif

// The first character for which `stops` holds, or `end`. The test is a generic lambda made of comparisons,
// so that it serves a character and a block alike. It must not tell the characters from 0x7F up apart.
template <class Test>
inline const char16_t* FindFirst(const char16_t* at, const char16_t* end, Test stops) noexcept
{
#ifdef __SSE2__
    for (; end - at >= block::kSize; at += block::kSize) {
        if (const unsigned found = block::TopBits(stops(block::Narrow(at))))
            return at + std::countr_zero(found);
    }
#endif
    while (at != end && !stops(*at))
        ++at;
    return at;
}

// The first of the given ASCII characters, or `end`.
template <char... Stops>
inline const char16_t* FindFirstOf(const char16_t* at, const char16_t* end) noexcept
{
    return FindFirst(at, end, [](auto ch) { return ((ch == Stops) || ...); });
}

// Widens the leading ASCII bytes and returns their number. All `size` units of `out` may be written.
inline std::size_t WidenAscii(const char* bytes, std::size_t size, char16_t* out) noexcept
{
    std::size_t count = 0;
#ifdef __SSE2__
    for (; count + block::kSize <= size; count += block::kSize) {
        const __m128i loaded = block::Load(bytes + count);
        block::Widen(loaded, out + count);
        if (const unsigned found = block::TopBits(loaded))
            return count + std::countr_zero(found);
    }
#endif
    for (; count < size && static_cast<unsigned char>(bytes[count]) < 0x80; ++count)
        out[count] = static_cast<unsigned char>(bytes[count]);
    return count;
}

} // namespace ap
