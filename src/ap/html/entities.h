#pragma once

#include <string_view>

namespace ap {

// The character that the text between "&" and ";" stands for, or 0. Only what can be part of a word or of
// markup is known: the named letters, "amp", "lt", "gt", and decimal references to ASCII letters.
char16_t LookupEntity(std::u16string_view text) noexcept;

} // namespace ap
