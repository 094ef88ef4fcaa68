#include "uxa/rtl/conversions.h"

#include "platform/default_locale.h"

#include <algorithm>

namespace uxa {
namespace {

// A zero would end the text early for everyone who reads it as a C string.
void RefuseZeroBytes(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        throw BadCast();
}

} // namespace

wstring_t NarrowToWide(std::string_view text)
{
    RefuseZeroBytes(text);
    wstring_t wide;
    wide.resize(text.size());
    std::ranges::transform(text, wide.data(), platform::WidenByte);
    return wide;
}

string_t StdToFrameworkNarrow(std::string_view text)
{
    RefuseZeroBytes(text);
    return string_t(text);
}

void AssignUtf16Range(const char16_t* begin, const char16_t* end, wstring_t& target)
{
    target.assign(begin, static_cast<std::size_t>(end - begin));
}

} // namespace uxa
