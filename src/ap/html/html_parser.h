#pragma once

#include "ap/html/attributes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ap {

// A forgiving HTML tokenizer: it rejects nothing, builds no tree and bounds every buffer. It is no browser,
// and the databases are tuned to its habits: a comment ends at the first ">", a script or style body at the
// first "</" outside its strings and comments, and a backslash escapes inside a quoted value.
//
// The events do not depend on how the input is cut. This is the machine; HtmlParser below is its face.
class HtmlParser_ParserImpl
{
public:
    // Names are as written. Every argument is valid only during the call.
    class Handler
    {
    public:
        virtual void open(std::u16string_view name, Attributes attributes) = 0;
        virtual void close(std::u16string_view name) = 0;
        // Never empty, and at most kMaxTextRun characters.
        virtual void text(std::u16string_view chars) = 0;
        virtual ~Handler() = default;
    };

    static constexpr std::size_t kMaxTextRun = 1024;
    static constexpr std::size_t kMaxTagName = 1024;

    // The handler must outlive the parser.
    explicit HtmlParser_ParserImpl(Handler* handler);

    void Feed(std::u16string_view chars);
    void Feed(char16_t ch) { Feed({&ch, 1}); }

    // Reports the text that is held back. Feeding may go on afterwards.
    void Flush();

private:
    enum class State : std::uint8_t
    {
        TextState,

        TagState,     // in the name
        LongTagState, // in the part of a name that is dropped
        CommentState,

        AttributeState, // before a name or a value
        AttrStrState,   // in a name, or in a value outside its quotes
        StringState,    // between a value's quotes
        EscStringState, // after a backslash there

        ScriptState, // in a script or style body
        ScriptStringState,
        EscScriptStringState,
        ScriptDiv,            // after "/"
        ScriptMLComment,      // in a block comment
        ScriptMLCommentStar,  // after "*" there
        ScriptOLComment,      // in a line comment
        ScriptCloseInComment, // after "<" there
        ScriptLess,           // after "<"
        ScriptClose,          // after "</"
    };

    using Cursor = const char16_t*;

    // Each state reads from a range that is not empty, and returns where the next state goes on.
    Cursor Step(Cursor at, Cursor end);

    Cursor InText(Cursor at, Cursor end);

    Cursor InTag(Cursor at, Cursor end);
    Cursor InLongTag(Cursor at, Cursor end);
    Cursor InComment(Cursor at, Cursor end);

    Cursor InAttribute(Cursor at, Cursor end);
    Cursor InAttrStr(Cursor at, Cursor end);
    Cursor InString(Cursor at, Cursor end);
    Cursor InEscString(Cursor at);

    Cursor InScript(Cursor at, Cursor end);
    Cursor InScriptString(Cursor at, Cursor end);
    Cursor InScriptDiv(Cursor at);
    Cursor InScriptMLComment(Cursor at, Cursor end);
    Cursor InScriptMLCommentStar(Cursor at);
    Cursor InScriptOLComment(Cursor at, Cursor end);
    Cursor InScriptCloseInComment(Cursor at);
    Cursor InScriptLess(Cursor at);
    Cursor InScriptClose(Cursor at, Cursor end);

    Cursor Enter(State state, Cursor at) noexcept;
    Cursor FindQuoteOrBackslash(Cursor at, Cursor end) const noexcept;
    void AddText(std::u16string_view chars, bool endsRun);
    void EndTag(bool selfClosing);
    std::u16string_view TagName() const noexcept { return {m_name.data(), m_nameSize}; }

    Handler* m_handler;
    State m_state = State::TextState;
    // What ends the current quoted value or script string.
    std::uint8_t m_quote = 0;
    // How much of "/script" a line comment has shown since its last "<".
    std::size_t m_closeMatched = 0;
    AttributeCollector m_attributes;

    // The buffers are left uninitialised, since a parser is made for every page, however small.
    std::size_t m_textSize = 0;
    std::size_t m_nameSize = 0;
    std::array<char16_t, kMaxTextRun> m_text;
    // Stays while a script or style body is skipped, to name its close event.
    std::array<char16_t, kMaxTagName> m_name;
};

// What the page statistics and the mail analysis feed. It holds its machine in place, since a parser is made
// for every page and every mail part.
class HtmlParser
{
public:
    // The handler must outlive the parser.
    explicit HtmlParser(HtmlParser_ParserImpl::Handler* handler) : m_impl(handler) {}

    void Feed(std::u16string_view chars) { m_impl.Feed(chars); }
    void Feed(char16_t ch) { m_impl.Feed(ch); }

    // Reports the text that is held back. Feeding may go on afterwards.
    void Flush() { m_impl.Flush(); }

private:
    HtmlParser_ParserImpl m_impl;
};

} // namespace ap
