#pragma once

#include "uxa/rtl/services.h"
#include "velmar/imports.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

// Trace lines through the host's own trace call:
//
//     HostTrace<"Can't expand string: %S, error: %terr">(this, uxa::kTraceError, path, result);
//
// The marker and kTracePrefix are put in front of the format at compile time, and a call whose arguments do
// not suit the conversions does not compile:
//
//     %s                   a zero-terminated narrow text, or whatever has one as c_str()
//     %S                   the same in UTF-16
//     %d %u %x %X %terr    a number, enumeration or bool of at most 32 bits; a width may follow the "%"
//
// Any thread may call, and nothing throws.
namespace velmar {

constexpr std::string_view kTracePrefix = "CF\tBwX\t";

// A format as the host wants it. A helper that passes one on takes it as `template <TraceFormat Format>`.
template <std::size_t N>
struct TraceFormat
{
    consteval TraceFormat(const char (&text)[N])
    {
        std::size_t size = 0;
        for (const std::string_view part : {TraceFormatMarker, kTracePrefix, std::string_view(text, N)}) {
            for (const char character : part)
                bytes[size++] = character;
        }
    }

    char bytes[TraceFormatMarker.size() + kTracePrefix.size() + N] = {};
};

namespace detail {

enum class TraceKind
{
    Unsuitable,
    Narrow,
    Wide,
    Word,
};

// What travels through the variable arguments in the value's place.
template <class T>
constexpr auto TraceValue(const T& value) noexcept
{
    if constexpr (requires { value.c_str(); })
        return value.c_str();
    else if constexpr ((std::is_integral_v<T> || std::is_enum_v<T>)&&sizeof(T) <= sizeof(std::uint32_t))
        return static_cast<std::uint32_t>(value);
    else
        return value;
}

template <class T>
consteval TraceKind TraceKindOf()
{
    using Value = decltype(TraceValue(std::declval<const T&>()));
    if (std::is_same_v<Value, const char*> || std::is_same_v<Value, char*>)
        return TraceKind::Narrow;
    if (std::is_same_v<Value, const char16_t*> || std::is_same_v<Value, char16_t*>)
        return TraceKind::Wide;
    return std::is_same_v<Value, std::uint32_t> ? TraceKind::Word : TraceKind::Unsuitable;
}

// `conversion` begins behind the "%".
constexpr bool Suits(const char* conversion, TraceKind kind)
{
    if (*conversion == 's')
        return kind == TraceKind::Narrow;
    if (*conversion == 'S')
        return kind == TraceKind::Wide;
    if (std::string_view(conversion).starts_with("terr"))
        return kind == TraceKind::Word;
    while (*conversion >= '0' && *conversion <= '9')
        ++conversion;
    const char letter = *conversion;
    return kind == TraceKind::Word && (letter == 'd' || letter == 'u' || letter == 'x' || letter == 'X');
}

template <std::size_t Count>
constexpr bool SuitsAll(const char* format, const std::array<TraceKind, Count>& kinds)
{
    auto kind = kinds.begin();
    for (; *format; ++format) {
        if (*format != '%' || *++format == '%')
            continue;
        if (kind == kinds.end() || !Suits(format, *kind++))
            return false;
    }
    return kind == kinds.end();
}

result_t CallHostTrace(const iObj* object, uxa::trace_level_t level, const char* markedFormat, ...) noexcept;

} // namespace detail

template <TraceFormat Format, class... Arguments>
constexpr bool kSuitsTraceFormat = detail::SuitsAll(Format.bytes,
                                                    std::array<detail::TraceKind, sizeof...(Arguments)>{
                                                        detail::TraceKindOf<Arguments>()...});

// `object` is the task on whose behalf the line is written, or null. Without a host, or without its trace
// function, the result is kUnexpected.
template <TraceFormat Format, class... Arguments>
result_t HostTrace(const iObj* object, uxa::trace_level_t level, const Arguments&... arguments) noexcept
{
    static_assert(kSuitsTraceFormat<Format, Arguments...>, "the arguments do not suit the trace format");
    return detail::CallHostTrace(object, level, Format.bytes, detail::TraceValue(arguments)...);
}

// A failure line formatted by printf's rules and cut after 1023 characters.
[[gnu::format(printf, 1, 2)]] void TraceFormatted(const char* format, ...) noexcept;

} // namespace velmar
