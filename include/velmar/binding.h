#pragma once

#include "velmar/host_objects.h"
#include "velmar/imports.h"
#include "velmar/result.h"

#include <cstdint>

// The way to the host for code that has no object at hand. Every program and module that links this library
// has a binding of its own.
//
// Bind on one thread, before anything else; from then on any thread may call.
namespace velmar {

struct cRoot;

// Keeps the root and has it fill the import table.
void BindToHost(cRoot& root) noexcept;
// For a host that goes while its process lives on. A module stays bound.
void UnbindFromHost() noexcept;

// Null before BindToHost.
cRoot* Root() noexcept;

// Grows or makes a block of the host heap, and keeps it as it was after a failure.
[[nodiscard]] result_t HostReallocate(void*& block, std::uint64_t size) noexcept;
// The block may be null.
void HostFree(void* block) noexcept;

void HostSleep(std::uint32_t milliseconds) noexcept;
// 0 when the host has no clock.
host_time_t HostTime() noexcept;
result_t HostDeleteFile(cString& name) noexcept;

} // namespace velmar
