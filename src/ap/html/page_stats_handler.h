#pragma once

#include "ap/html/checker_context.h"
#include "ap/html/html_parser.h"
#include "ap/html/page_stats.h"
#include "ap/lex/lexeme_stats.h"
#include "ap/log.h"
#include "ap/url/url_analyzer.h"

#include <string>

namespace ap {

// Fills the statistics of one page from its tokenizer events.
class PageStatsHandler final : public HtmlParser_ParserImpl::Handler
{
public:
    // An anchor that is never closed would take in the whole page. What lies beyond this is dropped.
    static constexpr std::size_t kMaxAnchorText = std::size_t{1} << 20;

    // `lexemes` are those matched so far on the same page. They and the context must outlive the handler.
    PageStatsHandler(const CheckerContext& context, const lex::LexemeStats& lexemes,
                     std::string_view pageUrl);

    void open(std::u16string_view name, Attributes attributes) override;
    void close(std::u16string_view name) override;
    void text(std::u16string_view chars) override;

    const PageStats& Stats() const noexcept { return m_stats; }

private:
    void OnAnchor(std::u16string_view href);
    void OnArea(std::u16string_view href);
    void OnImage(std::u16string_view src);
    void OnInput(std::u16string_view type);
    void OnForm(std::u16string_view action);
    void OnScript(std::u16string_view src);
    void OnFrame(std::u16string_view src);
    void OnLink(Attributes attributes);
    void CloseAnchor();

    // Both are true, and leave the link in m_url and its rating in m_rating, when the link is absolute.
    bool CountAnchorLink(std::u16string_view link);
    bool CountLink(std::u16string_view link, OrgCounts& counts);

    void LogValue(const char* prefix, std::u16string_view value);

    const CheckerContext& m_context;
    const lex::LexemeStats& m_lexemes;
    const std::string m_pageHost;
    PageStats m_stats;

    bool m_inAnchor = false;
    std::u16string m_anchorText;
    // Of the last anchor with an absolute or a self link; other anchors leave it as it is.
    bool m_lastAnchorIsOrganisation = false;

    // Members only so that their memory serves link after link.
    std::string m_url;
    UrlAnalysisResult m_rating;
    LogStream m_log;
};

} // namespace ap
