#pragma once

#include "platform/spread_count.h"

#include <cstdint>
#include <iosfwd>

namespace host {

// What the host has handed out and not got back.
struct Usage
{
    std::int64_t allocations = 0;
    std::int64_t objects = 0;    // the task, host objects, streams and processes
    std::int64_t references = 0; // to services, and message handlers

    friend bool operator==(const Usage&, const Usage&) = default;
};

std::ostream& operator<<(std::ostream& stream, const Usage& usage);

// Counted in a slot of the caller's processor each, since many threads change them at once.
struct Ledger
{
    platform::SpreadCount allocations;
    platform::SpreadCount objects;
    platform::SpreadCount references;
};

} // namespace host
