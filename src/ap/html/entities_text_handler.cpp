/*
 * Forwards plain text without copying it, and collects a reference one character at a time in a
 * member, so that a reference split between two calls is still decoded.
 */
#include "ap/html/entities_text_handler.h"

#include "ap/ascii.h"
#include "ap/html/entities.h"
#include "ap/text_scan.h"

#include <utility>

namespace ap {

void EntitiesTextHandler::addText(std::u16string_view text)
{
    const char16_t* at = text.data();
    const char16_t* const end = at + text.size();
    while (at != end) {
        if (m_size != 0 || *at == u'&') {
            Collect(*at++);
        } else {
            const char16_t* const stop = FindFirstOf<'&'>(at, end);
            m_next.addText({at, stop});
            at = stop;
        }
    }
}

void EntitiesTextHandler::endBlock()
{
    GiveUp();
    m_next.endBlock();
}

void EntitiesTextHandler::Collect(char16_t ch)
{
    // A second "&" starts no new reference; it vanishes.
    if (ch == u'&' && m_size != 0)
        return;

    // A ";" gets here only when an "&" is already stored, so m_size - 1 cannot wrap.
    if (const char16_t code = ch == u';' ? LookupEntity({&m_reference[1], m_size - 1}) : 0) {
        m_size = 0;
        return m_next.addChar(code);
    }

    m_reference[m_size++] = ch;
    // The character that breaks off a reference is stored first, so it goes out together with the
    // rest.
    const bool continues = ch == u'&' || ch == u'#' || IsAsciiAlnum(ch);
    if (!continues || m_size == m_reference.size())
        GiveUp();
}

void EntitiesTextHandler::GiveUp()
{
    if (m_size != 0)
        m_next.addText({m_reference.data(), std::exchange(m_size, 0)});
}

} // namespace ap
