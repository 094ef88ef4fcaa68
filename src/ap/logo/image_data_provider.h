#pragma once

#include <cstdint>

namespace ap::logo {

// The encoded bytes of an image.
//
// One thread at a time.
class ImageDataProviderI
{
public:
    // Returns the count copied; 0 or less means that nothing more can be read.
    virtual std::int32_t read(void* buffer, std::int32_t count) = 0;
    // The position counts from the start. True when the source now stands there.
    virtual bool seek(std::int32_t position) = 0;
    virtual std::int32_t tell() = 0;
    virtual ~ImageDataProviderI() = default;
};

} // namespace ap::logo
