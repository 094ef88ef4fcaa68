#pragma once

#include "host/object_table.h"
#include "host/tracer.h"

#include <cstdint>

namespace host {

// The functions that modules import. They are plain functions, which have nothing to find their host by, so
// a process has one of these at a time. Both narrow code pages are UTF-8, and texts are compared exactly.
// Each holds the module to the fixed words and encodings of its calls.
//
// Any thread may call.
class Imports : uxa::NonCopyable
{
public:
    struct Export
    {
        std::uint32_t interfaceClass;
        std::uint32_t functionId;
        std::uint32_t flag; // that the module passes when it asks for this function alone
        velmar::HostFunction function;
    };

    // Throws std::logic_error while there is another one.
    Imports(Core& hostCore, Tracer& hostTracer, ObjectTable& hostObjects);
    ~Imports();

    // Null for a function that the host does not have.
    static const Export* Find(std::uint32_t interfaceClass, std::uint32_t functionId) noexcept;

    Core& core;
    Tracer& tracer;
    ObjectTable& objects;
};

} // namespace host
