#pragma once

#include "chunks.h"

#include <string>

namespace fuzz {

// One name that a page may declare for each of ICU's converters.
const std::vector<std::string>& Charsets();

// Through the streaming converter. Throws std::runtime_error for an unknown charset.
std::string ConvertPage(const std::string& charset, const Chunks& page);

} // namespace fuzz
