/*
 * Expands a printf-like format by hand. FormatTrace copies the text up to each "%" and leaves the
 * rest to AppendConversion, which shortens `format` by what it understood and takes the matching
 * argument. The argument list goes by pointer, so that each step forward is seen by the next
 * conversion.
 */
#include "host/trace_format.h"

#include "host/utf8.h"
#include "uxa/rtl/result_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace host {
namespace {

bool Skip(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

bool AppendNumber(std::string& line, std::string_view& format, std::va_list* arguments)
{
    // A width that does not fit leaves its digits unread, and so makes the conversion unknown.
    std::uint8_t width = 0;
    const auto [end, error] = std::from_chars(format.data(), format.data() + format.size(), width);
    const std::size_t letter = error == std::errc() ? end - format.data() : 0;
    // The letter must come right behind the width. "%08x" has it at 2; for "%lu" it is expected at
    // 0 but found at 1, so the conversion is unknown. Nothing has been consumed up to here.
    if (format.find_first_of("duxX") != letter)
        return false;

    // Keeps the width as written, so "%08x" still pads with zeros: 255 gives "000000ff".
    const std::string conversion = '%' + std::string(format.substr(0, letter + 1));
    // The widest field, 255 characters, and the terminator.
    char digits[UINT8_MAX + 1];
    std::snprintf(digits, sizeof(digits), conversion.c_str(), va_arg(*arguments, std::uint32_t));
    line += digits;
    format.remove_prefix(letter + 1);
    return true;
}

// `format` begins behind the "%", and loses the conversion if that is a known one.
bool AppendConversion(std::string& line, std::string_view& format, std::va_list* arguments)
{
    if (Skip(format, "%")) {
        line += '%';
    } else if (Skip(format, "terr")) {
        line += ToUtf8(uxa::ResultCodeText(uxa::MakeResult(va_arg(*arguments, std::uint32_t))));
    } else if (Skip(format, "s")) {
        const char* text = va_arg(*arguments, const char*);
        line += text ? text : "(null)";
    } else if (Skip(format, "S")) {
        const char16_t* text = va_arg(*arguments, const char16_t*);
        line += ToUtf8(text ? text : u"(null)");
    } else {
        return AppendNumber(line, format, arguments);
    }
    return true;
}

} // namespace

std::string FormatTrace(std::string_view format, std::va_list* arguments)
{
    std::string line;
    for (std::size_t percent = 0; (percent = format.find('%')) != std::string_view::npos;) {
        line += format.substr(0, percent);
        format.remove_prefix(percent + 1);
        // Puts back the "%" and stops; the rest is appended behind the loop. "a %d b %q %d" with 5
        // gives "a 5 b %q %d".
        if (!AppendConversion(line, format, arguments)) {
            line += '%';
            break;
        }
    }
    line += format;
    return line;
}

} // namespace host
