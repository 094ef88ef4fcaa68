#pragma once

#include "velmar/imports.h"

#include <string_view>

// Both narrow encodings of this host are UTF-8, so a text that was read in the wrong one looks right. So each
// thread remembers in which encoding it last read each of its latest texts, and a text that returns to the
// host, or is converted back to narrow text, can be held to the encoding that its call must use. A text that
// the module copied keeps the encoding of its reading, since only the text is remembered.
namespace host::readings {

// The host's own copy of the selectors, which a change on the module's side does not change.
constexpr velmar::CodePage kUtf16{1200};
constexpr velmar::CodePage kHostText{0xFFFFFFF4};
constexpr velmar::CodePage kClientText{0xFFFFFFF2};

// Starts every thread afresh, for a new host.
void Forget() noexcept;

void Note(std::u16string_view text, velmar::CodePage codePage) noexcept;

// The narrow encoding that `text` was last read in on this thread: kClientText or kHostText. A text that was
// read as UTF-16, or not at all, is the host's own.
velmar::CodePage NarrowEncodingOf(std::u16string_view text) noexcept;

} // namespace host::readings
