#pragma once

#include "webnetstat/records.h"

// The records of a look-up, which always concerns a single URL.
namespace anti_phishing_facade::internal {

webnetstat::WebNetStatURLsRequest MakeLookUpRequest(const char* url);

// Throws std::invalid_argument when there is no record, or one of another type.
const webnetstat::WebNetStatURLsResponse& AsLookUpResponse(const uxa::SerObjRef& response);

// Throws std::runtime_error when there are more or fewer.
const webnetstat::WebNetStatURLInfo& OnlyItemOf(const webnetstat::WebNetStatURLsResponse& response);

} // namespace anti_phishing_facade::internal
