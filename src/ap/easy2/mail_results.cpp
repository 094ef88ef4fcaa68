#include "ap/easy2/mail_results.h"

#include "ap/quotient.h"
#include "ap/saturate.h"

#include <numeric>

namespace ap::easy2 {
namespace {

// Stored thresholds are tuned to a sum that drops the fraction after each class. Each addition is one of
// floats, as the sums are.
std::int32_t TruncatedPhishingWeight(const UrlScoreStats& stats)
{
    std::int32_t total = 0;
    for (const float sum : stats.phishingWeightSums)
        total = SaturatingCast<std::int32_t>(static_cast<float>(total) + sum);
    return total;
}

// A divisor from the settings that is 0, or so small that the term overflows the float that the weight is,
// would make an endless term of any weight, or an undefined one of none; such a term counts 0.
float QuotientOrZero(double amount, double divisor)
{
    return QuotientOr(amount, divisor, 0.0f);
}

// Whether the text has fewer than `limit` whole words to each match; never without a match.
bool IsDenserThan(std::uint32_t words, std::uint64_t matches, double limit)
{
    if (matches == 0)
        return false;
    const std::uint64_t wordsPerMatch = words / matches;
    return static_cast<double>(wordsPerMatch) < limit;
}

float LexemeScore(const lex::LexemeStats& stats, const Settings::MailLexemeScoring& settings)
{
    const std::uint64_t heavyMatches = stats.singleCounts[1] + stats.singleCounts[2];
    const auto matches = static_cast<std::uint32_t>(stats.singleCounts[0] + heavyMatches);

    // A long text that is thick with the vocabulary is more likely about phishing than a case of it.
    if (std::int64_t{matches} > settings.hiWordsCount &&
        IsDenserThan(stats.words, matches, settings.hiWordsThreshold))
        return 0;

    double sum = std::accumulate(stats.phraseSums.begin(), stats.phraseSums.end(), 0.0);
    if (IsDenserThan(stats.words, heavyMatches, settings.totalToLexDiv))
        sum += static_cast<double>(stats.singleSums[1]) + stats.singleSums[2];
    return QuotientOrZero(sum, settings.finalWeightDiv);
}

} // namespace

CheckResult MailSimpleResult::Score(const UrlScoreStats& stats)
{
    const Settings::MailWeightedScoring settings = CurrentSettings(&Settings::mailSimple);
    float weight = QuotientOrZero(LexemeWeight(stats), settings.stageOneWeight);
    const auto add = [&](double term) { weight = static_cast<float>(weight + term); };

    add(TruncatedPhishingWeight(stats) * settings.phishUrlsWeight);
    if (std::accumulate(stats.garbageScores.begin(), stats.garbageScores.end(), 0.0f) >
        settings.garbageThreshold)
        add(settings.hasGarbageWeight);
    if (stats.ipUrls > 0)
        add(settings.hasIpWeight);
    if (stats.logoOrgs.size() == 1)
        add(stats.logoOrgs.begin()->second * settings.logoWeight);
    return JudgeWeight(weight, settings.finalThreshold, settings.silentThreshold);
}

CheckResult MailMiddleResult::Score(const UrlScoreStats& stats)
{
    const Settings::MailLexemeScoring settings = CurrentSettings(&Settings::mailMiddle);
    const float weight =
        LexemeScore(stats, settings) + stats.phishingWeightSums[1] + stats.phishingWeightSums[2];
    return JudgeWeight(weight, settings.finalThreshold, settings.silentThreshold);
}

} // namespace ap::easy2
