#include "ap/lex/word_split.h"

#include "ap/ascii.h"
#include "ap/text_scan.h"

#include <array>

namespace util {
namespace {

constexpr char16_t kDelete = 0x7F;

constexpr auto kIsWordCharacter = [](auto ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch >= kDelete;
};

constexpr char16_t kSeparator = 0;

// The lower case of each ASCII word character.
constexpr auto kFolded = [] {
    std::array<char16_t, kDelete> folded{};
    for (char16_t ch = 0; ch < kDelete; ++ch)
        folded[ch] = kIsWordCharacter(ch) ? ap::ToAsciiLower(ch) : kSeparator;
    return folded;
}();

} // namespace

void WordSplit::eat(std::u16string_view text)
{
    const char16_t* at = text.data();
    const char16_t* const end = at + text.size();
    while (at != end) {
        const char16_t ch = *at < kFolded.size() ? kFolded[*at] : *at;
        ++at;
        if (ch != kSeparator) {
            m_counter.eat(ch);
        } else {
            m_counter.endWord();
            at = ap::FindFirst(at, end, kIsWordCharacter);
        }
    }
}

} // namespace util
