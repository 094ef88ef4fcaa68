#pragma once

#include "uxa/rtl/iobject.h"

#include <cstdint>
#include <optional>

namespace uxa {

// The host's byte stream. One thread at a time.
struct IIO : IObject
{
    // The origin of Seek that counts from the start, the only one that the module uses.
    static constexpr std::uint32_t kFromStart = 0;

    // At the end of the stream a read succeeds with *read == 0.
    virtual result_t Read(void* buffer, std::uint32_t count, std::uint32_t* read) = 0;
    virtual result_t Write(const void* buffer, std::uint32_t count, std::uint32_t* written) = 0;
    virtual result_t Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* position) = 0;
    virtual result_t GetPosition(std::uint64_t* position) = 0;
    virtual result_t GetSize(std::uint64_t* size) = 0;
    virtual result_t SetSize(std::uint64_t size) = 0;
};

// A host service. Any thread may call.
struct ITemporaryIoFactory : IObject
{
    static constexpr iid_t kIid = 0x5A039E5E;

    // Gives a new, empty stream with one reference.
    virtual result_t Create(IIO** stream) = 0;
};

// The count of one read, or nothing when the stream fails. A stream that claims more than it was asked for
// fails too: a reader would trust that count beyond the end of its buffer.
inline std::optional<std::uint32_t> ReadSome(IIO& stream, void* buffer, std::uint32_t count)
{
    std::uint32_t read = 0;
    if (Failed(stream.Read(buffer, count, &read)) || read > count)
        return std::nullopt;
    return read;
}

} // namespace uxa
