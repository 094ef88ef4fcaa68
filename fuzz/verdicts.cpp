/*
 * Asks one checker twice and expects equal verdicts, so that state which the first check leaves
 * behind shows in the second.
 */
#include "verdicts.h"

#include "fuzzer.h"

#include <bit>
#include <cmath>

namespace fuzz {
namespace {

Verdict Check(ap::easy2::BaseChecker& checker)
{
    const ap::easy2::CheckResult result = checker.Check();
    Expect(result.phishing || result.target.empty(), "only phishing names a target");
    // Other results may carry a NaN, which equals itself only when compared by its bits.
    Expect(!result.phishing || !std::isnan(result.weight), "phishing has a weight");
    return {result.phishing, result.silent, std::bit_cast<std::uint32_t>(result.weight), result.target};
}

} // namespace

Verdict VerdictOf(ap::easy2::BaseChecker& checker)
{
    Verdict verdict = Check(checker);
    Expect(Check(checker) == verdict, "asking again gives the same verdict");
    return verdict;
}

} // namespace fuzz
