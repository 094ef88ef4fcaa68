#pragma once

#include <string>
#include <string_view>

// URLs and paths are bytes that need not be valid UTF-8. So that they come back from a record as they went
// in, and no two of them become one, a stray byte travels as the unpaired surrogate 0xDC00 + byte.
namespace host {

bool IsValidUtf8(std::string_view text);

std::u16string ToUtf16(std::string_view text);

// Every other unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

} // namespace host
