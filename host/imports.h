#pragma once

#include "host/object_table.h"
#include "host/tracer.h"

#include <cstdint>

namespace host {

// The functions that modules import. They are plain functions, which have nothing to find their host by, so
// a process has one of these at a time. Both narrow code pages are UTF-8, and texts are compared exactly.
//
// Any thread may call.
class Imports : uxa::NonCopyable
{
public:
    // Throws std::logic_error while there is another one.
    Imports(Core& hostCore, Tracer& hostTracer, ObjectTable& hostObjects);
    ~Imports();

    // Null for an unknown function.
    static velmar::HostFunction Find(std::uint32_t interfaceClass, std::uint32_t functionId) noexcept;

    Core& core;
    Tracer& tracer;
    ObjectTable& objects;
};

} // namespace host
