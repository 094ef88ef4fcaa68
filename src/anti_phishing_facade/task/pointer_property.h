#pragma once

#include "velmar/task.h"

#include <atomic>
#include <cstdint>
#include <cstring>

// Moves a pointer through a property request, whose buffer need not be aligned.
namespace anti_phishing_facade {

constexpr std::uint32_t kPointerPropertySize = sizeof(void*);

// `produce` is called only when there is room for what it returns.
template <class Produce>
uxa::result_t ReadPointerProperty(velmar::HostPropertyRequest& request, Produce produce)
{
    request.size += kPointerPropertySize;
    if (!request.cursor)
        return uxa::kOk;
    if (request.capacity < request.size)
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
    T* pointer = nullptr;
    std::memcpy(&pointer, request.cursor, kPointerPropertySize);
    property = pointer;
    request.size += kPointerPropertySize;
    request.cursor += kPointerPropertySize;
    return uxa::kOk;
}

} // namespace anti_phishing_facade
