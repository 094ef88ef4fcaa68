/*
 * Decodes UTF-8 one code point at a time and writes each as four bytes, counting line feeds so
 * that an error can name its line.
 */
#include "packing/dictionary_encoder.h"

#include <boost/locale/utf.hpp>

#include <stdexcept>

namespace packing {
namespace {

namespace utf = boost::locale::utf;

void AppendBigEndian(std::string& bytes, utf::code_point code)
{
    // The cast keeps the low eight bits: U+20AC becomes 00 00 20 AC.
    for (const int shift : {24, 16, 8, 0})
        bytes.push_back(static_cast<char>(code >> shift));
}

} // namespace

std::string EncodeDictionary(std::string_view text)
{
    std::string bytes;
    std::size_t line = 1;
    for (auto at = text.begin(); at != text.end();) {
        // decode() moves `at` past what it read, so the loop needs no step.
        const utf::code_point code = utf::utf_traits<char>::decode(at, text.end());
        if (code == utf::illegal || code == utf::incomplete)
            throw std::invalid_argument("invalid UTF-8 in line " + std::to_string(line));
        AppendBigEndian(bytes, code);
        line += code == '\n' ? 1 : 0;
    }
    if (!text.empty() && !text.ends_with('\n'))
        AppendBigEndian(bytes, '\n');
    return bytes;
}

} // namespace packing
