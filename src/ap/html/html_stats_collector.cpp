#include "ap/html/html_stats_collector.h"

#include "ap/html/html_strip_handler.h"
#include "ap/html/page_stats_handler.h"
#include "ap/html/read_pieces.h"
#include "ap/html/strip_text_handler.h"
#include "ap/html/twin_html_handler.h"
#include "ap/html/utf8_decoder.h"

namespace ap {

// The stages of the road, the last one first, since each refers to those it feeds.
struct HtmlStatsCollector::Helper
{
    Helper(CheckerContext databases, std::string_view pageUrl)
        : context(std::move(databases)), page(context, lexemeWalker.LexemeStats(), pageUrl)
    {}

    const CheckerContext context;
    StripTextHandler lexemeWalker{*context.lexemes};
    HtmlStripHandler strip{&lexemeWalker};
    PageStatsHandler page;
    // The text goes first, so that the last word of a title has been counted when the title closes.
    TwinHtmlHandler<HtmlStripHandler, PageStatsHandler> twin{&strip, &page};
    HtmlParser parser{&twin};
    Utf8Decoder decoder;
};

HtmlStatsCollector::HtmlStatsCollector(CheckerContext context, std::string_view pageUrl)
    : m_helper(std::make_unique<Helper>(std::move(context), pageUrl))
{}

HtmlStatsCollector::~HtmlStatsCollector() = default;

void HtmlStatsCollector::parseHtml(std::string_view bytes)
{
    m_helper->decoder.Decode(bytes, [this](std::u16string_view chars) { FeedChars(chars); });
}

void HtmlStatsCollector::parseHtml(ReadableFileI& file)
{
    ReadPieces(file, [this](std::string_view bytes) { parseHtml(bytes); });
}

void HtmlStatsCollector::FeedChars(std::u16string_view chars)
{
    m_helper->parser.Feed(chars);
}

void HtmlStatsCollector::FlushParser()
{
    m_helper->parser.Flush();
}

const PageStats& HtmlStatsCollector::Stats() const noexcept
{
    return m_helper->page.Stats();
}

const lex::LexemeStats& HtmlStatsCollector::LexemeStats() const noexcept
{
    return m_helper->lexemeWalker.LexemeStats();
}

} // namespace ap
