#pragma once

#include "ap/easy2/checkers.h"
#include "ap/easy2/result_maker.h"
#include "ap/html/html_stats_collector.h"

namespace ap::easy2 {

// A page on a known organisation's own site, or on a private network, is not analysed and never phishing.
class BaseWebChecker : public WebCheckerI
{
public:
    BaseWebChecker(std::string_view pageUrl, const CheckerContext& context,
                   std::unique_ptr<ResultMakerI> maker);

    CheckResult Check() override;
    void AddContent(const void* bytes, std::size_t size) override;
    void AddContent(ReadableFileI& chunk) override;

private:
    std::unique_ptr<ResultMakerI> m_maker;
    UrlScoreStats m_stats;
    HtmlStatsCollector m_collector;
    bool m_skip = false;
};

} // namespace ap::easy2
