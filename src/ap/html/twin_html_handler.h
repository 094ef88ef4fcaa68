/*
 * Lets two handlers share one tokenizer pass. The first finishes with an event before the second
 * receives it, so the second can rely on what the first has already recorded.
 */
#pragma once

#include "ap/error.h"
#include "ap/html/html_parser.h"

namespace ap {

// Hands every event to one handler and then to another. Both must outlive it.
template <class First, class Second>
class TwinHtmlHandler final : public HtmlParser_ParserImpl::Handler
{
public:
    TwinHtmlHandler(First* first, Second* second) : m_first(first), m_second(second)
    {
        // Both pointers are checked once here, so the event methods use them without a test.
        if (!m_first)
            throw Error("TwinHtmlHandler: first handler is invalid");
        if (!m_second)
            throw Error("TwinHtmlHandler: second handler is invalid");
    }

    void open(std::u16string_view name, Attributes attributes) override
    {
        m_first->open(name, attributes);
        m_second->open(name, attributes);
    }

    void close(std::u16string_view name) override
    {
        m_first->close(name);
        m_second->close(name);
    }

    void text(std::u16string_view chars) override
    {
        m_first->text(chars);
        m_second->text(chars);
    }

private:
    // Held by their own types rather than as Handler, so neither has to derive from it.
    First* m_first;
    Second* m_second;
};

} // namespace ap
