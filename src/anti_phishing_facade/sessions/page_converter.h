#pragma once

#include "uxa/rtl/byte_range.h"
#include "uxa/rtl/non_copyable.h"
#include "uxa/rtl/string.h"

#include <array>
#include <functional>
#include <memory>

struct UConverter;

namespace anti_phishing_facade {

// Turns a page into UTF-8 as its chunks arrive, in constant memory. A character or a shift state that a
// chunk's end cuts is carried over, so where the page is cut makes no difference.
//
// One thread at a time.
class PageConverter : uxa::NonCopyable
{
public:
    // Takes the converted text in pieces that are never empty, and valid only during the call.
    using Sink = std::function<uxa::result_t(const uxa::ByteRange&)>;

    // Throws std::runtime_error for a charset that ICU does not know.
    explicit PageConverter(const uxa::string_t& charset);

    // Both stop at the sink's first failure and return it, and otherwise kOk.
    uxa::result_t ConvertChunkToUtf8(uxa::ByteRange chunk, const Sink& sink);
    // At the end of the page, delivers what is still held back.
    uxa::result_t Flush(const Sink& sink);

private:
    struct Close
    {
        void operator()(UConverter* converter) const noexcept;
    };
    using Converter = std::unique_ptr<UConverter, Close>;

    static Converter Open(const uxa::string_t& charset);
    uxa::result_t Convert(std::string_view bytes, bool last, const Sink& sink);

    Converter m_source;
    Converter m_target;
    // ICU converts by way of UTF-16, and leaves here what it has read but not yet written.
    std::array<char16_t, 1024> m_pivot{};
    char16_t* m_pivotRead = m_pivot.data();
    char16_t* m_pivotWritten = m_pivot.data();
};

} // namespace anti_phishing_facade
