#pragma once

#include "ap/easy2/checkers.h"

#include <cstdint>

namespace fuzz {

constexpr std::uint32_t kConfidences = 3;

// A check's result, comparable also where its weight is not a number.
struct Verdict
{
    bool phishing;
    bool silent;
    std::uint32_t weightBits;
    std::string target;

    bool operator==(const Verdict&) const = default;
};

// Also checks what holds for every verdict.
Verdict VerdictOf(ap::easy2::BaseChecker& checker);

} // namespace fuzz
