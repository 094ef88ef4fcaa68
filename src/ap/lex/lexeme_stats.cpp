/*
 * Gathers the matches of a text by weight class and flattens them into a row of numbers. AddSingle
 * and AddPhrases pick the class from the weight and update its sum and count, and Merge adds two
 * sets of statistics class by class. LexemeFeatures then turns the totals into sums, means and
 * ratios, whose meaning lies only in their order.
 */
#include "ap/lex/lexeme_stats.h"

#include "ap/saturate.h"

#include <algorithm>
#include <limits>

namespace lex {
namespace {

constexpr std::int32_t kLightWeightLimit = 30;
constexpr std::int32_t kMediumWeightLimit = 65;

// Both limits are inclusive: 30 is class 0, 31 and 65 are class 1, 66 is class 2. Zero and
// negative weights fall into class 0.
std::size_t WeightClass(std::int32_t weight)
{
    if (weight <= kLightWeightLimit)
        return 0;
    return weight <= kMediumWeightLimit ? 1 : 2;
}

// A double is exact wherever the result is in range.
void AddWeight(std::int32_t& sum, std::int32_t weight, std::uint64_t times = 1)
{
    sum = ap::SaturatingCast<std::int32_t>(sum + weight * static_cast<double>(times));
}

void AddCount(std::uint64_t& total, std::uint64_t count)
{
    // Adds no more than the room left below the maximum, so the total stops there instead of
    // wrapping.
    total += std::min(count, std::numeric_limits<std::uint64_t>::max() - total);
}

double Ratio(double amount, std::uint64_t count)
{
    // A class without matches has a mean of 0, not NaN.
    return count == 0 ? 0 : amount / static_cast<double>(count);
}

// Returns the low 32 bits of the number of matches.
std::uint32_t AppendSumsAndMeans(const std::array<std::int32_t, kWeightClasses>& sums,
                                 const std::array<std::uint64_t, kWeightClasses>& counts,
                                 std::vector<double>& features)
{
    std::uint32_t matches = 0;
    for (std::size_t c = 0; c < kWeightClasses; ++c) {
        features.push_back(sums[c]);
        features.push_back(Ratio(sums[c], counts[c]));
        matches += static_cast<std::uint32_t>(counts[c]);
    }
    return matches;
}

} // namespace

void LexemeStats::AddSingle(std::int32_t weight, std::int32_t value)
{
    const std::size_t c = WeightClass(weight);
    AddWeight(singleSums[c], weight);
    AddCount(singleCounts[c], 1);
    if (value != 0) {
        values.insert(value);
        ++valueMatches;
    }
}

void LexemeStats::AddPhrases(std::int32_t weight, std::int32_t value, std::uint64_t count)
{
    const std::size_t c = WeightClass(weight);
    // The matches may complete many at a time: weight 40 with a count of 3 adds 120 to the sum of
    // class 1 and 3 to its count.
    AddWeight(phraseSums[c], weight, count);
    AddCount(phraseCounts[c], count);
    if (value != 0)
        values.insert(value);
}

void Merge(LexemeStats& into, const LexemeStats& from)
{
    into.words += from.words;
    for (std::size_t c = 0; c < kWeightClasses; ++c) {
        AddWeight(into.singleSums[c], from.singleSums[c]);
        AddCount(into.singleCounts[c], from.singleCounts[c]);
        AddWeight(into.phraseSums[c], from.phraseSums[c]);
        AddCount(into.phraseCounts[c], from.phraseCounts[c]);
    }
    into.values.insert(from.values.begin(), from.values.end());
    into.valueMatches += from.valueMatches;
}

void LexemeFeatures(const LexemeStats& stats, std::vector<double>& features)
{
    // Each call appends a sum and a mean for three classes, six values in all.
    const std::uint32_t singles = AppendSumsAndMeans(stats.singleSums, stats.singleCounts, features);
    const std::uint32_t phrases = AppendSumsAndMeans(stats.phraseSums, stats.phraseCounts, features);
    features.push_back(static_cast<double>(stats.values.size()));
    // Adding 1 in 64 bits keeps the divisor above zero even for the largest word count.
    features.push_back(Ratio(singles, std::uint64_t{stats.words} + 1));
    features.push_back(Ratio(stats.valueMatches, singles + phrases));
}

} // namespace lex
