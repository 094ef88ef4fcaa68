#include "anti_phishing_facade/sessions/page_converter.h"

#include "anti_phishing_facade/charset_name.h"
#include "anti_phishing_facade/sessions/charset.h"
#include "uxa/rtl/checked_result.h"

#include <unicode/ucnv.h>

namespace anti_phishing_facade {
namespace {

constexpr std::size_t kOutputSize = 8192;
// ICU counts its input in 32 bits.
constexpr std::size_t kMaxInputSize = std::size_t{1} << 20;

} // namespace

void PageConverter::Close::operator()(UConverter* converter) const noexcept
{
    ucnv_close(converter);
}

PageConverter::PageConverter(const uxa::string_t& charset)
    : m_source(Open(charset)), m_target(Open(kUtf8Charset))
{}

PageConverter::Converter PageConverter::Open(const uxa::string_t& charset)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(IsPlainCharsetName(charset) ? ucnv_open(charset.c_str(), &status) : nullptr);
    uxa::Require(converter != nullptr, kUnknownCharsetText);
    return converter;
}

uxa::result_t PageConverter::ConvertChunkToUtf8(uxa::ByteRange chunk, const Sink& sink)
{
    uxa::result_t result = uxa::kOk;
    for (std::size_t done = 0; done < chunk.size() && uxa::Succeeded(result); done += kMaxInputSize)
        result = Convert(chunk.view().substr(done, kMaxInputSize), false, sink);
    return result;
}

uxa::result_t PageConverter::Flush(const Sink& sink)
{
    return Convert("", true, sink);
}

uxa::result_t PageConverter::Convert(std::string_view bytes, bool last, const Sink& sink)
{
    std::array<char, kOutputSize> output;
    const char* next = bytes.data();
    UErrorCode status = U_BUFFER_OVERFLOW_ERROR;
    while (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        char* written = output.data();
        ucnv_convertEx(m_target.get(), m_source.get(), &written, output.data() + output.size(), &next,
                       bytes.data() + bytes.size(), m_pivot.data(), &m_pivotRead, &m_pivotWritten,
                       m_pivot.data() + m_pivot.size(), false, last ? 1 : 0, &status);
        uxa::Require(U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR, kConversionFailedText);
        if (written == output.data())
            continue;
        if (const uxa::result_t result = sink(uxa::ByteRange::Of({output.data(), written}));
            uxa::Failed(result))
            return result;
    }
    return uxa::kOk;
}

} // namespace anti_phishing_facade
