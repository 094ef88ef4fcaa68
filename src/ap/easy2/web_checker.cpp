/*
 * Checks one web page: the constructor judges the page's own URL, AddContent feeds the collector,
 * and Check joins both results for the result maker. When the URL alone settles the matter,
 * content is ignored and the maker is not asked.
 */
#include "ap/easy2/web_checker.h"

#include "ap/db/readable_buffer.h"
#include "ap/error.h"
#include "ap/log.h"
#include "ap/url/host.h"
#include "ap/url/url_analyzer.h"

namespace ap::easy2 {

BaseWebChecker::BaseWebChecker(std::string_view pageUrl, const CheckerContext& context,
                               std::unique_ptr<ResultMakerI> maker)
    : m_maker(std::move(maker)), m_collector(context, pageUrl)
{
    if (!m_maker)
        throw Error("BaseWebChecker: invalid result converter");

    UrlAnalysisResult page;
    context.urlAnalyzer->analyze(pageUrl, page);
    const bool local = page.isIp && url::isLocalAddress(page.host);
    if (local)
        LogStream().WriteLine("BaseWebChecker: local ip, do not check");
    m_skip = page.isOrganisation || local;
    m_stats.add(page);
}

void BaseWebChecker::AddContent(const void* bytes, std::size_t size)
{
    if (!m_skip)
        m_collector.parseHtml(util::ReadableBuffer(bytes, size).unread());
}

void BaseWebChecker::AddContent(ReadableFileI& chunk)
{
    if (!m_skip)
        m_collector.parseHtml(chunk);
}

CheckResult BaseWebChecker::Check()
{
    if (m_skip) {
        CheckResult harmless;
        harmless.silent = false;
        return harmless;
    }
    // Comes before the copy below, so that input the parser still holds is counted.
    m_collector.FlushParser();
    // Replaces only the lexeme part; the URL counts taken in the constructor stay.
    static_cast<lex::LexemeStats&>(m_stats) = m_collector.LexemeStats();
    m_stats.pageStats = &m_collector.Stats();
    return m_maker->Make(m_stats);
}

} // namespace ap::easy2
