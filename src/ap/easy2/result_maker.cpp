/*
 * Turns a weight into a verdict and, for phishing only, names the target as the dominant
 * organisation's name followed by its id.
 */
#include "ap/easy2/result_maker.h"

#include "ap/db/org_db.h"
#include "ap/saturate.h"

namespace ap::easy2 {

CheckResult OrgResultMaker::Make(const UrlScoreStats& stats)
{
    CheckResult result = Score(stats);
    if (result.phishing)
        result.target = OrganisationName(DominantOrganisation(stats));
    return result;
}

std::string OrgResultMaker::OrganisationName(std::uint64_t id) const
{
    OrgRecord record;
    // An id of 0, a null database or a failed lookup leaves the target empty.
    if (id == 0 || !m_orgDb || !m_orgDb->get(id, record))
        return {};
    return record.name + ' ' + std::to_string(id);
}

std::int32_t LexemeWeight(const lex::LexemeStats& stats)
{
    double sum = 0;
    for (std::size_t c = 0; c < lex::kWeightClasses; ++c)
        sum += static_cast<double>(stats.singleSums[c]) + stats.phraseSums[c];
    return SaturatingCast<std::int32_t>(sum);
}

CheckResult JudgeWeight(float weight, double finalThreshold, double silentThreshold)
{
    CheckResult result;
    result.weight = weight;
    // Both comparisons are strict, so a weight equal to the final threshold is not phishing, and
    // one equal to the silent threshold is not silent.
    result.phishing = weight > finalThreshold;
    result.silent = weight < silentThreshold;
    return result;
}

} // namespace ap::easy2
