/*
 * Translates detection sources between three enumerations by naming each case, not by casting the
 * number, so that each enumeration can keep its own numbering. A new source needs a case here, or
 * it ends in the throw.
 */
#include "anti_phishing_facade/sessions/detect_source.h"

#include <stdexcept>
#include <string>

namespace anti_phishing_facade {

DetectSourceType DetectSourceTypeFromDetectSource(DetectSource source)
{
    switch (source) {
    case DetectSource::Deterministic:
        return DetectSourceType::Deterministic;
    case DetectSource::Heuristic:
        return DetectSourceType::Heuristic;
    case DetectSource::Cloud:
        return DetectSourceType::Cloud;
    // Reached by a number cast to the enumeration that matches no case; the text carries that
    // number.
    default:
        throw std::invalid_argument("Bad cast anti_phishing_facade::DetectSourceType " +
                                    std::to_string(static_cast<int>(source)));
    }
}

velmar::DetectStatus HostDetectStatusFromDetectStatusType(internal::DetectStatusType status)
{
    switch (status) {
    case internal::DetectStatusType::Deterministic:
        // The one source whose name differs on the host's side.
        return velmar::DetectStatus::UrlFilter;
    case internal::DetectStatusType::Heuristic:
        return velmar::DetectStatus::Heuristic;
    case internal::DetectStatusType::Cloud:
        return velmar::DetectStatus::Cloud;
    default:
        throw std::invalid_argument("Bad cast anti_phishing_facade::internal::DetectStatusType " +
                                    std::to_string(static_cast<int>(status)));
    }
}

} // namespace anti_phishing_facade
