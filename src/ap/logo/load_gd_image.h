#pragma once

#include "ap/logo/image_data_provider.h"
#include "ap/logo/row_image_provider.h"

#include <memory>

namespace ap::logo {

// Decodes a GIF, PNG or JPEG image. Empty for anything else, and for an image that is damaged or too large.
// An exception of the source reaches the caller. Any number of threads may call at once.
std::shared_ptr<RowImageProviderI<int>> LoadGdImage(const std::shared_ptr<ImageDataProviderI>& source);

} // namespace ap::logo
