#pragma once

#include "ap/html/entities_text_handler.h"
#include "ap/html/html_parser.h"
#include "ap/html/text_handler.h"

namespace ap {

// Turns tokenizer events into the words that a reader would see: the text, the alternative text of images and
// the page's description, with a block end at every tag that is not inline.
class HtmlStripHandler final : public HtmlParser_ParserImpl::Handler
{
public:
    // The sink must outlive the handler.
    explicit HtmlStripHandler(TextHandlerI* sink);

    void open(std::u16string_view name, Attributes attributes) override;
    void close(std::u16string_view name) override;
    void text(std::u16string_view chars) override;

private:
    void AddBlock(std::optional<std::u16string_view> value);

    EntitiesTextHandler m_entities;
    bool m_skipText = false;
};

} // namespace ap
