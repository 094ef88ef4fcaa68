#pragma once

#include <cstdint>

namespace anti_phishing_facade {

enum class DetectSource : std::uint8_t
{
    None = 0,
    Deterministic = 1, // the host's URL filter
    Heuristic = 2,
    Cloud = 3,
};

struct Verdict
{
    // Not phishing.
    constexpr Verdict() noexcept = default;
    // Phishing, found by `source`.
    constexpr explicit Verdict(DetectSource source) noexcept : detected(1), type(source) {}

    friend constexpr bool operator==(Verdict, Verdict) = default;

    std::uint8_t detected = 0;
    DetectSource type = DetectSource::None;
};

} // namespace anti_phishing_facade
