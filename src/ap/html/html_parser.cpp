/*
 * Splits UTF-16 input into text runs and opening and closing tags, and reports them to a handler
 * as they are completed. It is a state machine: each step consumes characters by the rules of the
 * current state, chooses the next state and returns where to go on. Input may be cut at any point,
 * because the state, the tag name, the attributes, the open quote and an unfinished text run are
 * kept in members. Flush has to follow the last piece, since text at the end of the input is held
 * back until then.
 */
#include "ap/html/html_parser.h"

#include "ap/ascii.h"
#include "ap/error.h"
#include "ap/html/wide_text.h"
#include "ap/text_scan.h"

#include <algorithm>
#include <utility>

namespace ap {
namespace {

constexpr std::u16string_view kCommentName = u"!--";
// Has no "<", because that character is consumed before the matching starts.
constexpr std::u16string_view kScriptCloseName = u"/script";

// The first white space or one of the given characters.
template <char... Stops>
const char16_t* FindSpaceOr(const char16_t* at, const char16_t* end)
{
    return FindFirst(
        at, end, [](auto ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r') || ((ch == Stops) || ...); });
}

// Style bodies are skipped by the same states as script bodies, so their contents are not reported
// as text or tags.
bool HasScriptBody(std::u16string_view name)
{
    return EqualsLowered(name, "script") || EqualsLowered(name, "style");
}

} // namespace

HtmlParser_ParserImpl::HtmlParser_ParserImpl(Handler* handler) : m_handler(handler)
{
    if (!m_handler)
        throw Error("HtmlParser(): null handler");
}

void HtmlParser_ParserImpl::Feed(std::u16string_view chars)
{
    const Cursor end = chars.data() + chars.size();
    // A step gets at least one character, which is why some states read *at without a check. A
    // step that returns its cursor unmoved must change the state, or this loop would not end.
    for (Cursor at = chars.data(); at != end;)
        at = Step(at, end);
}

void HtmlParser_ParserImpl::Flush()
{
    if (m_textSize != 0)
        m_handler->text({m_text.data(), std::exchange(m_textSize, 0)});
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::Step(Cursor at, Cursor end)
{
    switch (m_state) {
    case State::TextState:
        return InText(at, end);

    case State::TagState:
        return InTag(at, end);
    case State::LongTagState:
        return InLongTag(at, end);
    case State::CommentState:
        return InComment(at, end);

    case State::AttributeState:
        return InAttribute(at, end);
    case State::AttrStrState:
        return InAttrStr(at, end);
    case State::StringState:
        return InString(at, end);
    case State::EscStringState:
        return InEscString(at);

    case State::ScriptState:
        return InScript(at, end);
    case State::ScriptStringState:
        return InScriptString(at, end);
    case State::EscScriptStringState:
        // Skips the character behind the backslash whatever it is, so that an escaped quote does
        // not end the string.
        return Enter(State::ScriptStringState, at + 1);
    case State::ScriptDiv:
        return InScriptDiv(at);
    case State::ScriptMLComment:
        return InScriptMLComment(at, end);
    case State::ScriptMLCommentStar:
        return InScriptMLCommentStar(at);
    case State::ScriptOLComment:
        return InScriptOLComment(at, end);
    case State::ScriptCloseInComment:
        return InScriptCloseInComment(at);
    case State::ScriptLess:
        return InScriptLess(at);
    case State::ScriptClose:
        return InScriptClose(at, end);
    }
    return end;
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::Enter(State state, Cursor at) noexcept
{
    m_state = state;
    return at;
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::FindQuoteOrBackslash(Cursor at,
                                                                                 Cursor end) const noexcept
{
    return FindFirst(at, end, [quote = m_quote](auto ch) { return ch == quote || ch == '\\'; });
}

// Text

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InText(Cursor at, Cursor end)
{
    // Long text is reported in runs of at most kMaxTextRun characters. A run that fills the room
    // is ended at once, so the next call finds room again.
    const std::size_t room = kMaxTextRun - m_textSize;
    const Cursor limit = at + std::min<std::size_t>(room, end - at);
    const Cursor stop = FindFirstOf<'<'>(at, limit);
    const std::u16string_view chars(at, stop);
    if (stop == limit) {
        AddText(chars, chars.size() == room);
        return stop;
    }

    AddText(chars, true);
    // The name is reset only here, at the next "<" in text, because the end of a script body still
    // needs the name of its opening tag.
    m_nameSize = 0;
    m_attributes.Clear();
    return Enter(State::TagState, stop + 1);
}

// Only a run that spans two pieces of input is copied.
inline void HtmlParser_ParserImpl::AddText(std::u16string_view chars, bool endsRun)
{
    if (endsRun && m_textSize == 0) {
        // Nothing is reported between two adjacent tags, or when a full run ended right before the
        // "<".
        if (!chars.empty())
            m_handler->text(chars);
        return;
    }
    // The text fits, because InText passes no more than the room that is left.
    m_textSize += chars.copy(&m_text[m_textSize], chars.size());
    if (endsRun)
        Flush();
}

// Tags

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InTag(Cursor at, Cursor end)
{
    while (at != end) {
        const char16_t ch = *at++;
        if (ch == u'>') {
            // "br/" loses its slash and is both opened and closed. The "/" of "</>" is the whole
            // name, so it stays and closes an element with an empty name.
            const bool selfClosing = m_nameSize >= 2 && TagName().back() == u'/';
            m_nameSize -= selfClosing ? 1 : 0;
            EndTag(selfClosing);
            return at;
        }
        if (IsAsciiSpace(ch))
            return Enter(State::AttributeState, at);

        m_name[m_nameSize++] = ch;
        // Tested as soon as the third character is in, since a comment needs no white space behind
        // its "<!--". The handler gets an opening for it but no closing.
        if (ch == u'-' && TagName() == kCommentName) {
            m_state = State::CommentState;
            m_handler->open(kCommentName, {});
            return at;
        }
        if (m_nameSize == kMaxTagName)
            return Enter(State::LongTagState, at);
    }
    return end;
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InLongTag(Cursor at, Cursor end)
{
    // The rest of an overlong name is dropped. InTag gets the stopping character back and must
    // take it as ">" or white space; storing it would lengthen a name that is already full.
    const Cursor stop = FindSpaceOr<'>'>(at, end);
    return stop == end ? end : Enter(State::TagState, stop);
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InComment(Cursor at, Cursor end)
{
    const Cursor stop = FindFirstOf<'>'>(at, end);
    return stop == end ? end : Enter(State::TextState, stop + 1);
}

void HtmlParser_ParserImpl::EndTag(bool selfClosing)
{
    const std::u16string_view name = TagName();
    // A self-closing script or style has no body, so text follows it directly.
    m_state = !selfClosing && HasScriptBody(name) ? State::ScriptState : State::TextState;
    // Attributes written in a closing tag are dropped.
    if (name.starts_with(u'/'))
        return m_handler->close(name.substr(1));

    m_handler->open(name, m_attributes.Get());
    if (selfClosing)
        m_handler->close(name);
}

// Attributes

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InAttribute(Cursor at, Cursor end)
{
    at = std::find_if_not(at, end, IsAsciiSpace<char16_t>);
    if (at == end)
        return end;

    switch (*at) {
    case u'>':
        EndTag(false);
        return at + 1;
    case u'"':
        m_quote = '"';
        m_attributes.Append({at, 1});
        return Enter(State::StringState, at + 1);
    default:
        return Enter(State::AttrStrState, at);
    }
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InAttrStr(Cursor at, Cursor end)
{
    // For href="x>y" followed by ">", the "=" commits "href" and announces a value. InAttribute
    // then opens the string, InString takes the inner ">" as text, and the final ">" commits the
    // value with its quotes here.
    const Cursor stop = FindSpaceOr<'>', '=', '"', '\''>(at, end);
    m_attributes.Append({at, stop});
    if (stop == end)
        return end;

    switch (*stop) {
    case u'>': {
        // The slash has to go before the commit, so that "checked/>" yields the name "checked".
        const bool selfClosing = m_attributes.RemoveTrailingSlash();
        m_attributes.Commit(false);
        EndTag(selfClosing);
        return stop + 1;
    }
    // Unlike a double quote, a single one opens a string in the middle of a piece too, and what
    // stands before it is kept.
    case u'\'':
        m_quote = '\'';
        m_attributes.Append({stop, 1});
        return Enter(State::StringState, stop + 1);
    case u'"':
        // A double quote opens a value only as its first character; anywhere else it spoils the piece.
        m_attributes.DiscardPiece();
        break;
    default:
        m_attributes.Commit(*stop == u'=');
    }
    return Enter(State::AttributeState, stop + 1);
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InString(Cursor at, Cursor end)
{
    const Cursor stop = FindQuoteOrBackslash(at, end);
    if (stop != end && *stop == m_quote) {
        m_attributes.Append({at, stop + 1});
        // The piece is still open behind the closing quote; InAttrStr commits it at the next
        // separator.
        return Enter(State::AttrStrState, stop + 1);
    }
    // The backslash is left out, and InEscString adds the character behind it unchanged: a\"b
    // becomes a"b.
    m_attributes.Append({at, stop});
    return stop == end ? end : Enter(State::EscStringState, stop + 1);
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InEscString(Cursor at)
{
    m_attributes.Append({at, 1});
    return Enter(State::StringState, at + 1);
}

// Script and style bodies

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScript(Cursor at, Cursor end)
{
    // Only these characters can begin a string, a comment or the closing tag; the rest of the body
    // is skipped.
    const Cursor stop = FindFirstOf<'"', '\'', '/', '<'>(at, end);
    if (stop == end)
        return end;

    switch (*stop) {
    case u'/':
        return Enter(State::ScriptDiv, stop + 1);
    case u'<':
        return Enter(State::ScriptLess, stop + 1);
    default:
        m_quote = static_cast<std::uint8_t>(*stop);
        return Enter(State::ScriptStringState, stop + 1);
    }
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScriptString(Cursor at, Cursor end)
{
    const Cursor stop = FindQuoteOrBackslash(at, end);
    if (stop == end)
        return end;
    return Enter(*stop == m_quote ? State::ScriptState : State::EscScriptStringState, stop + 1);
}

// Every comment also returns here, so a "/" or "*" right behind one opens the next.
inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScriptDiv(Cursor at)
{
    switch (*at) {
    case u'/':
        return Enter(State::ScriptOLComment, at + 1);
    case u'*':
        return Enter(State::ScriptMLComment, at + 1);
    default:
        // The character is not consumed, as it may be a quote or a "<" that InScript has to see.
        return Enter(State::ScriptState, at);
    }
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScriptMLComment(Cursor at, Cursor end)
{
    const Cursor stop = FindFirstOf<'*'>(at, end);
    return stop == end ? end : Enter(State::ScriptMLCommentStar, stop + 1);
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScriptMLCommentStar(Cursor at)
{
    return *at == u'/' ? Enter(State::ScriptDiv, at + 1) : Enter(State::ScriptMLComment, at);
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScriptOLComment(Cursor at, Cursor end)
{
    const Cursor stop = FindFirstOf<'\n', '<'>(at, end);
    if (stop == end)
        return end;
    m_closeMatched = 0;
    return Enter(*stop == u'<' ? State::ScriptCloseInComment : State::ScriptDiv, stop + 1);
}

// A "</script" ends the line comment, but not the script.
inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScriptCloseInComment(Cursor at)
{
    // The mismatched character goes back to the comment state: it may be the line break that ends
    // the comment, or a "<" that starts a new match, as in "<</script".
    if (ToAsciiLower(*at) != kScriptCloseName[m_closeMatched])
        return Enter(State::ScriptOLComment, at);
    // The count is a member, so the match survives a cut in the input.
    return ++m_closeMatched == kScriptCloseName.size() ? Enter(State::ScriptDiv, at + 1) : at + 1;
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScriptLess(Cursor at)
{
    // What follows a mere "<" is read again as script, since it may open a string.
    return *at == u'/' ? Enter(State::ScriptClose, at + 1) : Enter(State::ScriptState, at);
}

inline HtmlParser_ParserImpl::Cursor HtmlParser_ParserImpl::InScriptClose(Cursor at, Cursor end)
{
    const Cursor stop = FindFirstOf<'>'>(at, end);
    if (stop == end)
        return end;
    m_state = State::TextState;
    // No script state writes to the name, so this closes the element under the name of its opening
    // tag.
    m_handler->close(TagName());
    return stop + 1;
}

} // namespace ap
