#pragma once

#include <stdexcept>

namespace bench {

// A figure for work that was not done is worse than none, so a failed check ends the run.
inline void Require(bool condition, const char* failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

} // namespace bench
