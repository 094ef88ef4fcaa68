#pragma once

#include "ap/html/checker_context.h"
#include "ap/html/page_stats.h"
#include "ap/lex/lexeme_stats.h"

#include <memory>
#include <string_view>

namespace ap {

class ReadableFileI;

// Gathers the statistics of one page while it streams in: the bytes are decoded and tokenised, the visible
// text is matched against the dictionary and the links are rated. The time is linear in the page's size and
// the memory bounded, whatever the page holds, and where it is cut into pieces makes no difference.
//
// One thread at a time.
class HtmlStatsCollector
{
public:
    // The URL is empty for a part of a mail.
    HtmlStatsCollector(CheckerContext context, std::string_view pageUrl);
    ~HtmlStatsCollector();

    // The next piece of the page, in UTF-8.
    void parseHtml(std::string_view bytes);
    void parseHtml(ReadableFileI& file);

    // The next piece of a page that is decoded already.
    void FeedChars(std::u16string_view chars);

    // Lets the text that the tokenizer holds back reach the statistics; to be called before they are read.
    // More input may follow.
    void FlushParser();

    // Both live as long as the collector and follow its input.
    const PageStats& Stats() const noexcept;
    const lex::LexemeStats& LexemeStats() const noexcept;

private:
    struct Helper;

    const std::unique_ptr<Helper> m_helper;
};

} // namespace ap
