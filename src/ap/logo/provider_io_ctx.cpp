/*
 * Feeds libgd's decoders from a buffered source while showing them only the given extents. The
 * callbacks recover the object from the context pointer; reads and seeks then run inside Guarded,
 * which stores an exception and returns 0 in its place. From then on they leave the source alone,
 * until the caller collects the error after decoding. Positions are those of the source itself,
 * not of the joined extents.
 */
#include "ap/logo/provider_io_ctx.h"

#include <algorithm>
#include <utility>

namespace ap::logo {

ProviderIOCtx::ProviderIOCtx(ImageDataProviderI& source, Extents extents)
    : gdIOCtx{}, m_reader(source), m_extents(std::move(extents))
{
    getC = GetC;
    getBuf = GetBuf;
    seek = Seek;
    tell = Tell;
    // The reader yields nothing before a successful seek; if this one fails, the first read
    // already reports the end.
    m_reader.Seek(0);
}

void ProviderIOCtx::RethrowSourceError() const
{
    if (m_sourceError)
        std::rethrow_exception(m_sourceError);
}

template <class Action>
int ProviderIOCtx::Guarded(gdIOCtx* context, const Action& action) noexcept
{
    auto& self = static_cast<ProviderIOCtx&>(*context);
    try {
        if (!self.m_sourceError)
            return static_cast<int>(action(self));
    } catch (...) {
        self.m_sourceError = std::current_exception();
    }
    return 0;
}

int ProviderIOCtx::GetC(gdIOCtx* context) noexcept
{
    std::uint8_t byte = 0;
    return GetBuf(context, &byte, 1) == 1 ? byte : EOF;
}

int ProviderIOCtx::GetBuf(gdIOCtx* context, void* buffer, int count) noexcept
{
    const std::span bytes(static_cast<std::uint8_t*>(buffer), std::max(count, 0));
    return Guarded(context, [&](ProviderIOCtx& self) { return self.Read(bytes); });
}

int ProviderIOCtx::Seek(gdIOCtx* context, int position) noexcept
{
    return Guarded(context, [&](ProviderIOCtx& self) { return self.m_reader.Seek(position); });
}

long ProviderIOCtx::Tell(gdIOCtx* context) noexcept
{
    return static_cast<ProviderIOCtx*>(context)->m_reader.Position();
}

std::size_t ProviderIOCtx::Read(std::span<std::uint8_t> buffer)
{
    // The search needs extents in ascending order without overlap. With {0, 33} and {60, 100} and
    // the position at 40, the first is passed and the skip below covers 20 bytes.
    auto extent = std::partition_point(m_extents.begin(), m_extents.end(), [&](const Extent& passed) {
        return passed.end <= m_reader.Position();
    });
    std::size_t done = 0;
    for (; extent != m_extents.end() && done < buffer.size(); ++extent) {
        // Inside an extent the minimum is its begin, so the unsigned difference is 0 and cannot
        // wrap.
        m_reader.Skip(extent->begin - std::min(extent->begin, m_reader.Position()));
        const std::size_t wanted =
            std::min<std::size_t>(buffer.size() - done, extent->end - m_reader.Position());
        const std::size_t count = m_reader.Read(buffer.subspan(done, wanted));
        done += count;
        if (count < wanted)
            break;
    }
    return done;
}

} // namespace ap::logo
