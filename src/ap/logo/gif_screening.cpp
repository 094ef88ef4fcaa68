#include "ap/logo/image_screening.h"

#include <boost/endian/conversion.hpp>

namespace ap::logo {

Extents ScreenGif(SourceReader& reader)
{
    // The signature, then the width and height of the screen. libgd refuses a frame that leaves the screen
    // before it allocates, and stops after the first frame.
    std::array<std::uint8_t, 10> header;
    if (!reader.ReadAll(header) || !IsDecodableSize(boost::endian::load_little_u16(&header[6]),
                                                    boost::endian::load_little_u16(&header[8])))
        return {};
    return {{0, kMaxImageBytes}};
}

} // namespace ap::logo
