#pragma once

#include "ap/db/readable_file.h"

#include <memory>

namespace ap {

// Serves many small reads from few large ones. Copies read one common sequence of bytes.
class SafeBufferedReader
{
public:
    SafeBufferedReader(std::shared_ptr<ReadableFileI> file, std::uint32_t capacity);

    // Returns the count copied, which is smaller only at the end of the file.
    std::int64_t read(void* destination, std::uint64_t count);

private:
    struct Buffer;

    bool Refill();

    std::shared_ptr<ReadableFileI> m_file;
    std::shared_ptr<Buffer> m_buffer;
};

} // namespace ap
