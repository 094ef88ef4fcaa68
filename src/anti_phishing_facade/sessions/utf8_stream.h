#pragma once

#include "uxa/rtl/byte_range.h"
#include "uxa/rtl/io.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/vector.h"

#include <cstdint>

// Turns a whole mail text into UTF-8. A null argument throws std::logic_error, and a failure of a stream, the
// factory or ICU std::runtime_error.
namespace anti_phishing_facade {

using ByteBuffer = uxa::vector_t<std::uint8_t>;

// A zero byte at the end of the result is dropped. Bytes that hold no character at all, such as a byte-order
// mark alone, fail like an unknown charset.
ByteBuffer ConvertToUtf8(uxa::ByteRange bytes, const char* charset);

// All of the stream, wherever it stood.
ByteBuffer CreateBufferFrom(uxa::IIO* stream);

// The new stream stands at its start.
uxa::objptr_t<uxa::IIO> CreateTempIo(const ByteBuffer& buffer, uxa::ITemporaryIoFactory* factory);

// The stream itself when there is nothing to convert. A null or empty charset means UTF-8.
uxa::objptr_t<uxa::IIO> CreateUtf8IIO(uxa::IIO* stream, uxa::ITemporaryIoFactory* factory,
                                      const char* charset);

} // namespace anti_phishing_facade
