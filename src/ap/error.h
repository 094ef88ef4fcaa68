#pragma once

#include <stdexcept>

namespace ap {

// How the analysis library reports a failure; the text is English.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace ap
