#pragma once

#include "ap/html/checker_context.h"
#include "ap/html/page_stats.h"
#include "ap/lex/lexeme_stats.h"

namespace ap {

class ReadableFileI;

// The statistics of one text part of a mail. The part is HTML when its first character that is not white
// space is "<"; otherwise it is plain words, markup and all, and its page statistics stay empty.
class MailHtmlAnalyzer
{
public:
    // Reads the rest of the file as UTF-8.
    static MailHtmlAnalyzer Analyze(const CheckerContext& context, ReadableFileI& part);

    const lex::LexemeStats& MailLexemeStats() const noexcept { return m_lexemes; }
    const PageStats& MailPageStats() const noexcept { return m_page; }

private:
    lex::LexemeStats m_lexemes;
    PageStats m_page;
};

} // namespace ap
