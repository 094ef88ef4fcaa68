#pragma once

#include "ap/ascii.h"

#include <algorithm>
#include <string_view>

namespace lex {

// Tells HTML from plain text by the first character that is not white space. There is no switching back.
class HtmlDetector
{
public:
    // Returns what is left to analyse: nothing until that first character, and from then on everything.
    std::u16string_view eat(std::u16string_view text) noexcept
    {
        if (m_decided)
            return text;
        text = {std::ranges::find_if_not(text, ap::IsAsciiSpace<char16_t>), text.end()};
        m_decided = !text.empty();
        m_isHtml = text.starts_with(u'<');
        return text;
    }

    bool IsHtml() const noexcept { return m_isHtml; }

private:
    bool m_decided = false;
    bool m_isHtml = false;
};

} // namespace lex
