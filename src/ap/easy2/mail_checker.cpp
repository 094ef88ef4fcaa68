/*
 * Each input is turned into statistics at once and added to the totals, which Check hands to the
 * result maker without clearing them. The overloads for raw bytes wrap them in a buffer and go on
 * to the ones for readers and images.
 */
#include "ap/easy2/mail_checker.h"

#include "ap/db/readable_buffer.h"
#include "ap/html/mail_html_analyzer.h"
#include "ap/logo/readable_to_image.h"
#include "ap/url/url_analyzer.h"

namespace ap::easy2 {
namespace {

constexpr std::uint32_t kMinLogoImageSide = 10;
constexpr double kLogoScoreThreshold = 0.9;

} // namespace

BaseMailChecker::BaseMailChecker(CheckerContext context, LogoFinder logoFinder,
                                 std::unique_ptr<ResultMakerI> maker)
    : m_context(std::move(context)), m_logoFinder(std::move(logoFinder)), m_maker(std::move(maker))
{}

void BaseMailChecker::AddContent(const void* bytes, std::size_t size)
{
    // A null pointer throws here, even with a size of 0.
    util::ReadableBuffer part(bytes, size);
    AddContent(part);
}

void BaseMailChecker::AddContent(ReadableFileI& part)
{
    const MailHtmlAnalyzer analysis = MailHtmlAnalyzer::Analyze(m_context, part);
    lex::Merge(m_stats, analysis.MailLexemeStats());
    Merge(m_pageStats, analysis.MailPageStats());
}

bool BaseMailChecker::AddUrl(std::string_view url)
{
    UrlAnalysisResult result;
    m_context.urlAnalyzer->analyze(url, result);
    // Counted whatever the answer, so an organisation's own URL enters the statistics too.
    m_stats.add(result);
    return result.isOrganisation;
}

void BaseMailChecker::AddImage(const void* bytes, std::size_t size)
{
    // The buffer does not copy, so the bytes must stay valid during the call.
    CheckImage(std::make_shared<ReadableToImage>(std::make_shared<util::ReadableBuffer>(bytes, size)));
}

void BaseMailChecker::CheckImage(std::shared_ptr<logo::ImageDataProviderI> image)
{
    LogoFinderResult found;
    m_logoFinder.find(image, found);
    CountLogos(found, m_stats);
}

CheckResult BaseMailChecker::Check()
{
    m_stats.pageStats = &m_pageStats;
    return m_maker->Make(m_stats);
}

void CountLogos(const LogoFinderResult& image, UrlScoreStats& stats)
{
    // One short side is enough: 200 by 9 is skipped, 10 by 10 is not.
    if (image.width < kMinLogoImageSide || image.height < kMinLogoImageSide)
        return;
    for (const FoundLogo& logo : image.logos) {
        // Two finds of one organisation at 0.95 and 0.92 add up to 1.87 under one id.
        if (logo.score > kLogoScoreThreshold)
            stats.logoOrgs[static_cast<std::int32_t>(logo.orgId)] += logo.score;
    }
}

} // namespace ap::easy2
