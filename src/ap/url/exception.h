/*
 * Gives URL code its own exception type, catchable as Error too.
 */
#pragma once

#include "ap/error.h"

namespace ap::url {

class Exception : public Error
{
public:
    using Error::Error;
};

} // namespace ap::url
