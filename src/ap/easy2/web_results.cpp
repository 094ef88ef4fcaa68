#include "ap/easy2/web_results.h"

#include "ap/quotient.h"

// Stored thresholds are tuned to single precision, so the order of the operations matters.
namespace ap::easy2 {
namespace {

// A search box or a login alone has no more.
constexpr std::uint32_t kOrdinaryInputs = 2;

template <class Number>
constexpr float Float(Number value)
{
    return static_cast<float>(value);
}

} // namespace

CheckResult WebSimpleResult::Score(const UrlScoreStats& stats)
{
    m_log.WriteLine("org_make_result");
    const float textWeight = Float(LexemeWeight(stats));
    m_log.WriteLine("tmp weight ", textWeight);

    const float weight = ApplyFactors(AddPageSigns(textWeight, stats.Page()), stats);
    return JudgeWeight(weight, Float(m_weights.finalThreshold), Float(m_weights.silentThreshold));
}

float WebSimpleResult::OrgLinkWeight(const PageStats& page) const
{
    float weight = Float(m_weights.orgLinkInitWeight);
    if (SumOfCounts(page.img_orgs) > 0)
        weight += Float(m_weights.orgImageLinkIncrease);
    if (page.a_href_phish != 0)
        weight += Float(m_weights.phishLinkIncrease);
    if (page.a_href_garbage != 0)
        weight += Float(m_weights.garbageLinkIncrease);
    return weight;
}

float WebSimpleResult::AddPageSigns(float weight, const PageStats& page) const
{
    if (SumOfCounts(page.img_orgs) > 0)
        weight += Float(m_weights.orgImageWeight);
    if (SumOfCounts(page.forms_orgs) > 0)
        weight += Float(m_weights.orgFormsWeight);
    if (page.input_password != 0)
        weight += Float(m_weights.passwordInputWeight);
    if (page.input_visible > kOrdinaryInputs)
        weight += Float(m_weights.inputsWeight);
    if (page.forms_remote != 0)
        weight += Float(m_weights.remoteFormsWeight);
    weight += Float(page.a_href_self) * Float(m_weights.selfLinkWeight);
    weight += Float(SumOfCounts(page.a_href_orgs)) * OrgLinkWeight(page);
    return weight;
}

// The only URL in a web checker's statistics is the page's own.
float WebSimpleResult::ApplyFactors(float weight, const UrlScoreStats& stats) const
{
    if (stats.PhishingUrls() > 0)
        weight *= Float(m_weights.phishUrlWeight);
    if (stats.ipUrls != 0)
        weight *= Float(m_weights.ipUrlWeight);
    // A penalty of 0, or one so small that the weight overflows, would make a harmless page endlessly heavy;
    // it then leaves the weight alone.
    if (stats.Page().input_password == 0)
        weight = QuotientOr(weight, Float(m_weights.noPasswordInputPenalty), weight);
    return weight;
}

} // namespace ap::easy2
