#pragma once

#include "ap/lex/words_counter.h"

#include <string_view>

namespace util {

// Cuts a text into words at ASCII controls, blanks and punctuation. A word may span any number of calls.
class WordSplit
{
public:
    explicit WordSplit(lex::WordsCounter& counter) noexcept : m_counter(counter) {}

    void eat(std::u16string_view text);

private:
    lex::WordsCounter& m_counter;
};

} // namespace util
