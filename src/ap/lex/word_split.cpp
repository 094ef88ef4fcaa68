/*
 * Alternates between two scans, one to the end of a word and one across the separators behind it,
 * and reports both to the counter.
 */
#include "ap/lex/word_split.h"

#include "ap/text_scan.h"

namespace util {
namespace {

constexpr auto kIsWordCharacter = [](auto ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch > '~';
};

constexpr auto kIsSeparator = [](auto ch) { return !kIsWordCharacter(ch); };

} // namespace

void WordSplit::eat(std::u16string_view text)
{
    const char16_t* at = text.data();
    const char16_t* const end = at + text.size();
    while (at != end) {
        const char16_t* const separator = ap::FindFirst(at, end, kIsSeparator);
        m_counter.eat({at, separator});
        // The word stays open, as the next call may continue it.
        if (separator == end)
            break;
        m_counter.endWord();
        at = ap::FindFirst(separator + 1, end, kIsWordCharacter);
    }
}

} // namespace util
