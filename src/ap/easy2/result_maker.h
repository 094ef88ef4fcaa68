#pragma once

#include "ap/easy2/check_result.h"
#include "ap/easy2/url_score_stats.h"

#include <memory>

namespace ap {

class OrgDBI;

namespace easy2 {

// Turns a checker's statistics into its verdict.
//
// One thread at a time.
class ResultMakerI
{
public:
    // The score, and for phishing the target.
    virtual CheckResult Make(const UrlScoreStats& stats) = 0;
    virtual ~ResultMakerI() = default;
    virtual CheckResult Score(const UrlScoreStats& stats) = 0;
};

// Names the dominant organisation as the target.
class OrgResultMaker : public ResultMakerI
{
public:
    explicit OrgResultMaker(std::shared_ptr<const OrgDBI> orgDb) noexcept : m_orgDb(std::move(orgDb)) {}

    CheckResult Make(const UrlScoreStats& stats) override;

private:
    std::string OrganisationName(std::uint64_t id) const;

    std::shared_ptr<const OrgDBI> m_orgDb;
};

// The weight of all matched words and phrases; it saturates.
std::int32_t LexemeWeight(const lex::LexemeStats& stats);

// Phishing above the first threshold, silent below the second. A weight that is not a number is neither.
CheckResult JudgeWeight(float weight, double finalThreshold, double silentThreshold);

} // namespace easy2
} // namespace ap
