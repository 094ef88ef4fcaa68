#pragma once

#include <string_view>

namespace test {

using namespace std::string_view_literals;

// A PNG of one pixel whose row filter does not exist. It passes every check of the module, and libgd
// complains of it.
constexpr std::string_view kPngThatLibgdReports =
    "\x89PNG\r\n\x1A\n"
    "\0\0\0\x0DIHDR\0\0\0\1\0\0\0\1\1\0\0\0\0\x37\x6E\xF9\x24"
    "\0\0\0\x0AIDAT\x78\x9C\x63\x67\0\0\0\x10\0\x08\xEB\x76\x55\x45"
    "\0\0\0\0IEND\xAE\x42\x60\x82"sv;

} // namespace test
