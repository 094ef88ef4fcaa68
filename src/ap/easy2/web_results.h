#pragma once

#include "ap/easy2/result_maker.h"
#include "ap/log.h"

namespace ap::easy2 {

// Adds up a weight for each sign of phishing on a page. It keeps the weights that were in force when it was
// made, so that a database update does not change the scale in the middle of a page.
class WebSimpleResult : public OrgResultMaker
{
public:
    explicit WebSimpleResult(std::shared_ptr<const OrgDBI> orgDb)
        : WebSimpleResult(std::move(orgDb), CurrentSettings(&Settings::webSimple))
    {}

    CheckResult Score(const UrlScoreStats& stats) override;

protected:
    WebSimpleResult(std::shared_ptr<const OrgDBI> orgDb, const Settings::WebWeightedScoring& weights)
        : OrgResultMaker(std::move(orgDb)), m_weights(weights)
    {}

private:
    float OrgLinkWeight(const PageStats& page) const;
    float AddPageSigns(float weight, const PageStats& page) const;
    float ApplyFactors(float weight, const UrlScoreStats& stats) const;

    Settings::WebWeightedScoring m_weights;
    LogStream m_log;
};

// The same scoring with weights of its own.
class WebMiddleResult final : public WebSimpleResult
{
public:
    explicit WebMiddleResult(std::shared_ptr<const OrgDBI> orgDb)
        : WebSimpleResult(std::move(orgDb), CurrentSettings(&Settings::webMiddle))
    {}
};

} // namespace ap::easy2
