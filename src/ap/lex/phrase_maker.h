#pragma once

#include "ap/lex/words_db.h"

#include <cstdint>
#include <string_view>

namespace lex {

// Reads phrase patterns: a part, then any number of groups of "(", a gap, ")" and a part. A pattern is taken
// up to where it stops being well formed; a group that stops after its gap leaves a step with an empty part.
class PhraseMaker
{
public:
    static bool IsPattern(std::u16string_view word) noexcept { return word.find(u'(') != word.npos; }

    // The parts refer into the pattern, and may be empty.
    static PhraseEntry Make(std::u16string_view pattern, std::int32_t weight, std::int32_t value);
};

} // namespace lex
