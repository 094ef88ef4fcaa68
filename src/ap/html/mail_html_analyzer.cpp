/*
 * Sends the decoded characters of a mail part either to a plain dictionary match or, once the
 * detector reports HTML, to a full page collector. The collector is created on first need, so its
 * presence at the end tells which statistics to return.
 */
#include "ap/html/mail_html_analyzer.h"

#include "ap/html/html_stats_collector.h"
#include "ap/html/read_pieces.h"
#include "ap/html/strip_text_handler.h"
#include "ap/html/utf8_decoder.h"
#include "ap/lex/html_detector.h"

#include <optional>

namespace ap {

MailHtmlAnalyzer MailHtmlAnalyzer::Analyze(const CheckerContext& context, ReadableFileI& part)
{
    lex::HtmlDetector detector;
    StripTextHandler plainText(*context.lexemes);
    std::optional<HtmlStatsCollector> html;
    const auto eat = [&](std::u16string_view chars) {
        chars = detector.eat(chars);
        if (!detector.IsHtml())
            return plainText.addText(chars);
        if (!html)
            html.emplace(context, std::string_view());
        html->FeedChars(chars);
    };

    Utf8Decoder decoder;
    ReadPieces(part, [&](std::string_view bytes) { decoder.Decode(bytes, eat); });
    // Draining can still pass characters to eat, so it comes before the test of html and before
    // the flush.
    decoder.Drain(eat);

    MailHtmlAnalyzer result;
    if (html) {
        html->FlushParser();
        result.m_lexemes = html->LexemeStats();
        result.m_page = html->Stats();
    } else {
        result.m_lexemes = plainText.LexemeStats();
    }
    return result;
}

} // namespace ap
