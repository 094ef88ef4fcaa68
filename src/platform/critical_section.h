#pragma once

#include <mutex>

namespace platform {

// A lock that the thread holding it may take again. Use it with std::scoped_lock.
using CriticalSection = std::recursive_mutex;

} // namespace platform
