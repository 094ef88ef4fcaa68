/*
 * The network's answer is copied into a result, which for a page is adjusted once more in Make.
 */
#include "ap/easy2/neural_results.h"

namespace ap::easy2 {

CheckResult CommonRelaibleResult::Score(const UrlScoreStats& stats)
{
    CheckResult result;
    const NeuroCheckResult answer = m_network->check(stats);
    result.phishing = answer.phish;
    result.silent = answer.silent;
    result.weight = answer.weight;
    return result;
}

CheckResult WebRelaibleResult::Make(const UrlScoreStats& stats)
{
    // Score never sets the target, so the test for an empty one waits for this call.
    CheckResult result = CommonRelaibleResult::Make(stats);
    if (result.phishing && result.target.empty() && CurrentSettings(&Settings::webSilentIfNoOrgs) > 0)
        result.silent = true;
    return result;
}

} // namespace ap::easy2
