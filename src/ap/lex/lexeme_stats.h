#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace lex {

constexpr std::size_t kWeightClasses = 3;

// What a text has in common with a dictionary. The arrays are indexed by weight class: up to 30, up to 65,
// above. Sums and match counts saturate, so that no flood of words can turn a heavy text into a light one.
struct LexemeStats
{
    std::uint32_t words = 0;
    std::array<std::int32_t, kWeightClasses> singleSums{};
    std::array<std::uint64_t, kWeightClasses> singleCounts{};
    std::array<std::int32_t, kWeightClasses> phraseSums{};
    std::array<std::uint64_t, kWeightClasses> phraseCounts{};
    // The organisations that matched words and phrases name.
    std::set<std::int32_t> values;
    // The single-word matches that named one.
    std::uint32_t valueMatches = 0;

    void AddSingle(std::int32_t weight, std::int32_t value);
    void AddPhrases(std::int32_t weight, std::int32_t value, std::uint64_t count);

    bool operator==(const LexemeStats&) const = default;
};

void Merge(LexemeStats& into, const LexemeStats& from);

// Appends the 15 values that the neural networks take from a text.
void LexemeFeatures(const LexemeStats& stats, std::vector<double>& features);

} // namespace lex
