#pragma once

#include "ap/easy2/checkers.h"
#include "ap/easy2/result_maker.h"
#include "ap/html/checker_context.h"
#include "ap/logo/logo_finder.h"

namespace ap::easy2 {

// Sums up the statistics of all that it is given; nothing is ever taken back.
class BaseMailChecker : public MailCheckerI
{
public:
    BaseMailChecker(CheckerContext context, LogoFinder logoFinder, std::unique_ptr<ResultMakerI> maker);

    CheckResult Check() override;
    void AddContent(const void* bytes, std::size_t size) override;
    void AddContent(ReadableFileI& part) override;
    bool AddUrl(std::string_view url) override;
    void AddImage(const void* bytes, std::size_t size) override;
    void CheckImage(std::shared_ptr<logo::ImageDataProviderI> image) override;

private:
    CheckerContext m_context;
    LogoFinder m_logoFinder;
    std::unique_ptr<ResultMakerI> m_maker;
    PageStats m_pageStats;
    UrlScoreStats m_stats;
};

// Adds the logos of one image that are sure enough, unless the image is too small to show any.
void CountLogos(const LogoFinderResult& image, UrlScoreStats& stats);

} // namespace ap::easy2
