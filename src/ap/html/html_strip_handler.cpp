/*
 * Passes a page's readable text on to one sink and drops its code. Tags decide where blocks end,
 * while m_skipText carries the state from a script or style tag to the next close tag. What is
 * kept, attribute texts included, goes through m_entities.
 */
#include "ap/html/html_strip_handler.h"

#include "ap/error.h"
#include "ap/html/element.h"
#include "ap/html/wide_text.h"

namespace ap {
namespace {

TextHandlerI& Required(TextHandlerI* sink)
{
    if (!sink)
        throw Error("HtmlSplitHandler: Invalid TextHandlerI ptr");
    return *sink;
}

bool IsInline(Element element)
{
    return element == Element::Anchor || element == Element::Formatting;
}

bool IsDescription(Attributes meta)
{
    const auto name = FindAttribute(meta, "name");
    return name && EqualsLowered(Unquote(*name), "description");
}

} // namespace

HtmlStripHandler::HtmlStripHandler(TextHandlerI* sink) : m_entities(Required(sink)) {}

void HtmlStripHandler::open(std::u16string_view name, Attributes attributes)
{
    const Element element = ElementNamed(name);
    if (IsInline(element))
        return;

    // Ends the block before an attribute's text is added, so that "one<img alt=two>three" does not
    // run together into a single word.
    m_entities.endBlock();
    if (element == Element::Script || element == Element::Style)
        m_skipText = true;
    else if (element == Element::Image)
        AddBlock(FindAttribute(attributes, "alt"));
    else if (element == Element::Meta && IsDescription(attributes))
        AddBlock(FindAttribute(attributes, "content"));
}

void HtmlStripHandler::close(std::u16string_view name)
{
    // Stands before the inline test, so a close tag of either kind ends the skipping.
    m_skipText = false;
    if (!IsInline(ElementNamed(name)))
        m_entities.endBlock();
}

void HtmlStripHandler::text(std::u16string_view chars)
{
    if (!m_skipText)
        m_entities.addText(chars);
}

void HtmlStripHandler::AddBlock(std::optional<std::u16string_view> value)
{
    if (!value)
        return;
    m_entities.addText(*value);
    m_entities.endBlock();
}

} // namespace ap
