#pragma once

#include <cstdint>

namespace bench {

// The bytes that the process's resident memory has grown by since the watch was made. One at a time.
class MemoryWatch
{
public:
    // Returns the heap's free pages to the system. What follows pays for every page that it touches, as in a
    // new process, however much was freed before.
    MemoryWatch();

    std::int64_t Peak() const;
    // Without what has been freed again.
    std::int64_t Kept() const;

private:
    std::int64_t m_start;
};

} // namespace bench
