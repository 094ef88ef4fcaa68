#pragma once

#include "velmar/task.h"

#include <atomic>
#include <cstdint>
#include <cstring>

// Moves a pointer through a property request, whose buffer need not be aligned.
namespace anti_phishing_facade {

constexpr std::uint32_t kPointerPropertySize = sizeof(void*);

// Counts the pointer into the request's size, and tells whether the buffer has room for all of that. Either
// way the host learns the size that it needs.
inline bool Account(velmar::HostPropertyRequest& request) noexcept
{
    request.size += kPointerPropertySize;
    return request.capacity >= request.size;
}

// `produce` is called only when there is room for what it returns.
template <class Produce>
uxa::result_t ReadPointerProperty(velmar::HostPropertyRequest& request, Produce produce)
{
    const bool fits = Account(request);
    if (!request.cursor)
        return uxa::kOk;
    if (!fits)
        return uxa::kBufferTooSmall;
    const void* const pointer = produce();
    std::memcpy(request.cursor, &pointer, kPointerPropertySize);
    request.cursor += kPointerPropertySize;
    return uxa::kOk;
}

template <class T>
uxa::result_t WritePointerProperty(velmar::HostPropertyRequest& request, std::atomic<T*>& property)
{
    if (!request.cursor)
        return uxa::kInvalidArgument;
    if (!Account(request))
        return uxa::kBufferTooSmall;
    T* pointer = nullptr;
    std::memcpy(&pointer, request.cursor, kPointerPropertySize);
    property = pointer;
    request.cursor += kPointerPropertySize;
    return uxa::kOk;
}

} // namespace anti_phishing_facade
