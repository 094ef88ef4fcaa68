#pragma once

#include "ap/easy2/neuro_checker.h"
#include "ap/easy2/result_maker.h"

namespace ap::easy2 {

// Leaves the scoring to a neural network.
class CommonRelaibleResult : public OrgResultMaker
{
public:
    CommonRelaibleResult(std::shared_ptr<const OrgDBI> orgDb,
                         std::shared_ptr<const EasyResultCheckerI> network)
        : OrgResultMaker(std::move(orgDb)), m_network(std::move(network))
    {}

    CheckResult Score(const UrlScoreStats& stats) override;

private:
    std::shared_ptr<const EasyResultCheckerI> m_network;
};

// Also keeps quiet about a page that imitates no known organisation, if the settings say so.
class WebRelaibleResult final : public CommonRelaibleResult
{
public:
    using CommonRelaibleResult::CommonRelaibleResult;

    CheckResult Make(const UrlScoreStats& stats) override;
};

} // namespace ap::easy2
