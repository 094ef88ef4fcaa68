#pragma once

#include "uxa/rtl/iobject.h"

#include <cstdint>

// The three services that the host supplies to every object. Any thread may call them.
namespace uxa {

struct IServiceLocator : IObject
{
    static constexpr iid_t kIid = 0x84B5BC07;

    // `reserved` is 0. After a failure *object is not to be used.
    virtual result_t GetInterface(iid_t iid, std::uint32_t reserved, void** object) = 0;
};

struct IAllocator : IObject
{
    static constexpr iid_t kIid = 0x9CCA5603;

    // Memory aligned for any type, or null when none is left.
    virtual void* Alloc(std::uint32_t size) = 0;
    // Holds a slot of the contract that the module never calls.
    virtual result_t Reserved4() { return kNotImplemented; }
    virtual void Free(void* block) = 0;
};

// Lower levels matter more. A tracer accepts the levels up to one of its choice.
using trace_level_t = std::int32_t;
constexpr trace_level_t kTraceError = 300;
constexpr trace_level_t kTraceImportant = 400;
constexpr trace_level_t kTraceNotice = 500;
constexpr trace_level_t kTraceInfo = 600;
constexpr trace_level_t kTraceDetail = 700;
constexpr trace_level_t kTraceVerbose = 800;
// Stands in the level's place when the buffer of an accepted line is enlarged.
constexpr trace_level_t kTraceEnlarge = 1000;

struct ITracer : IObject
{
    static constexpr iid_t kIid = 0x6EF3329B;

    // Opens a line when *buffer is null, and otherwise enlarges that line's buffer, keeping its contents.
    // Only kOk grants the request; any other answer leaves *buffer as it was.
    virtual result_t GetBuffer(trace_level_t level, char** buffer, std::uint32_t size) = 0;
    // Writes the line, which has no terminator and no line end, and takes the buffer back.
    virtual result_t CommitBuffer(char* buffer, std::uint32_t length) = 0;
};

} // namespace uxa
