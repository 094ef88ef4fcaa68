#pragma once

#include "ap/logo/image_screening.h"

#include <gd.h>

#include <exception>

namespace ap::logo {

// libgd's I/O context over a byte source. Reading goes from the start of the source through the given extents
// and passes over what lies between them.
//
// One thread at a time.
class ProviderIOCtx : public gdIOCtx
{
public:
    ProviderIOCtx(ImageDataProviderI& source, Extents extents);

    // An exception must not unwind through the decoders' C frames. The context keeps it and reports the end
    // of the file from then on; this throws it once the decoder has returned.
    void RethrowSourceError() const;

private:
    static int GetC(gdIOCtx* context) noexcept;
    static int GetBuf(gdIOCtx* context, void* buffer, int count) noexcept;
    static int Seek(gdIOCtx* context, int position) noexcept;
    static long Tell(gdIOCtx* context) noexcept;

    template <class Action>
    static int Guarded(gdIOCtx* context, const Action& action) noexcept;

    std::size_t Read(std::span<std::uint8_t> buffer);

    SourceReader m_reader;
    Extents m_extents;
    std::exception_ptr m_sourceError;
};

} // namespace ap::logo
