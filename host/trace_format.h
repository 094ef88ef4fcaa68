#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace host {

// Knows "%terr", "%s", "%S", "%%", and "%d", "%u", "%x" and "%X" with a width. From any other conversion on,
// the format is copied as it stands, since the place of the later arguments is unknown.
std::string FormatTrace(std::string_view format, std::va_list* arguments);

} // namespace host
