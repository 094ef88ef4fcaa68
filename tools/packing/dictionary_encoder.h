#pragma once

#include <string>
#include <string_view>

namespace packing {

// A dictionary's UTF-8 text as the UTF-32BE that lex::LoadWordsDB reads. The last line is given a line feed
// if it lacks one, since the loader would ignore it. Throws std::invalid_argument for invalid UTF-8.
std::string EncodeDictionary(std::string_view text);

} // namespace packing
