/*
 * Gives the image code an exception type that handlers of ap::Error also catch.
 */
#pragma once

#include "ap/error.h"

namespace ap::logo {

class Error : public ap::Error
{
public:
    using ap::Error::Error;
};

} // namespace ap::logo
