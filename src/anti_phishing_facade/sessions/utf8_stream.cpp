#include "anti_phishing_facade/sessions/utf8_stream.h"

#include "anti_phishing_facade/charset_name.h"
#include "anti_phishing_facade/sessions/charset.h"
#include "uxa/rtl/checked_result.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <stdexcept>

namespace anti_phishing_facade {
namespace {

using uxa::Require;
using uxa::Succeeded;

// Mail texts up to this size are read whole, in one read of the size that the stream reports.
constexpr std::uint32_t kWholeReadSize = 16 << 20;

bool Rewind(uxa::IIO& stream)
{
    std::uint64_t position = 0;
    return Succeeded(stream.Seek(0, uxa::IIO::kFromStart, &position));
}

} // namespace

ByteBuffer ConvertToUtf8(uxa::ByteRange bytes, const char* charset)
{
    if (!charset)
        throw std::logic_error("ConvertToUtf8: charset is null");
    ByteBuffer text;
    if (bytes.empty())
        return text;
    Require(IsPlainCharsetName(charset), kUnknownCharsetText);
    Require(bytes.size() <= INT32_MAX, kConversionFailedText);

    UErrorCode status = U_ZERO_ERROR;
    const auto convertIntoText = [&] {
        status = U_ZERO_ERROR;
        return ucnv_convert(kUtf8Charset, charset, reinterpret_cast<char*>(text.data()),
                            static_cast<std::int32_t>(text.size()), bytes.view().data(),
                            static_cast<std::int32_t>(bytes.size()), &status);
    };
    // Without room ICU only measures, and reports that as an overflow.
    const std::int32_t size = convertIntoText();
    Require(status == U_BUFFER_OVERFLOW_ERROR, kUnknownCharsetText);
    Require(size > 0, "ConvertToUtf8: ucnv_convert: destSize is 0");

    text.resize(size);
    const std::int32_t converted = convertIntoText();
    Require(U_SUCCESS(status), kConversionFailedText);
    Require(converted == size, "ConvertToUtf8: ucnv_convert size incorrect");
    if (text[size - 1] == 0)
        text.resize(size - 1);
    return text;
}

ByteBuffer CreateBufferFrom(uxa::IIO* stream)
{
    if (!stream)
        throw std::logic_error("CreateBufferFrom: stream is null");
    std::uint64_t size = 0;
    Require(Succeeded(stream->GetSize(&size)), "CreateBufferFrom: stream GetSize fail");
    ByteBuffer buffer;
    if (size == 0)
        return buffer;
    Require(size <= UINT32_MAX, "CreateBufferFrom: stream is too large");
    Require(Rewind(*stream), "CreateBufferFrom: stream Seek fail");

    // Each read asks for the rest, but beyond the whole-read size for no more than has come so far: the
    // buffer never has room for more than twice what the stream yields, and growing it holds three times that
    // at most.
    const auto total = static_cast<std::uint32_t>(size);
    for (std::uint32_t done = 0; done < total;) {
        const std::uint32_t count = std::min(total - done, std::max(done, kWholeReadSize));
        buffer.resize(std::size_t{done} + count);
        std::uint32_t read = 0;
        Require(Succeeded(stream->Read(buffer.data() + done, count, &read)),
                "CreateBufferFrom: stream Read fail");
        Require(read == count, "CreateBufferFrom: Read returned wrong buffer size");
        done += count;
    }
    return buffer;
}

uxa::objptr_t<uxa::IIO> CreateTempIo(const ByteBuffer& buffer, uxa::ITemporaryIoFactory* factory)
{
    if (!factory)
        throw std::logic_error("CreateTempIo: ioFactory is null");
    uxa::objptr_t<uxa::IIO> stream;
    Require(Succeeded(factory->Create(stream.put())) && stream, "CreateTempIo: creating IO fail");
    if (buffer.empty())
        return stream;

    const auto count = static_cast<std::uint32_t>(buffer.size());
    std::uint32_t written = 0;
    Require(Succeeded(stream->SetSize(count)), "CreateTempIo: setsize IO fail");
    Require(Succeeded(stream->Write(buffer.data(), count, &written)), "CreateTempIo: write IO fail");
    Require(written == count, "CreateTempIo: write returned wrong buffer size");
    Require(Rewind(*stream), "CreateTempIo: stream Seek fail");
    return stream;
}

uxa::objptr_t<uxa::IIO> CreateUtf8IIO(uxa::IIO* stream, uxa::ITemporaryIoFactory* factory,
                                      const char* charset)
{
    if (!stream)
        throw std::logic_error("CreateUtf8IIO: stream is null");
    if (!charset || !*charset || IsUtf8Charset(charset))
        return stream;
    const ByteBuffer text = CreateBufferFrom(stream);
    if (text.empty())
        return stream;
    return CreateTempIo(ConvertToUtf8({text.begin(), text.end()}, charset), factory);
}

} // namespace anti_phishing_facade
