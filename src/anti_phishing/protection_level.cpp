/*
 * Maps each protection level to the analysis library's confidence constant.
 */
#include "anti_phishing/protection_level.h"

#include "ap/easy2/check_factory.h"

#include <stdexcept>

namespace anti_phishing {

std::uint32_t GetConfidence(std::uint32_t protectionLevel)
{
    switch (protectionLevel) {
    case kLevelSimple:
        return ap::easy2::kConfidenceSimple;
    case kLevelMiddle:
        return ap::easy2::kConfidenceMiddle;
    case kLevelNeural:
        return ap::easy2::kConfidenceNeural;
    // CreateSession passes its caller's number on unchecked, so 0 or 4 ends here, and the error
    // text names it.
    default:
        throw std::runtime_error("GetConfidence: unexpected protection level value - " +
                                 std::to_string(protectionLevel));
    }
}

} // namespace anti_phishing
