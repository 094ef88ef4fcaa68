#pragma once

#include "anti_phishing_facade/back_calls.h"
#include "anti_phishing_facade/verdict.h"
#include "velmar/records/detections.h"

// Callers, the task and the host each number the three sources in a way of their own. A value that names no
// source throws std::invalid_argument.
namespace anti_phishing_facade {

DetectSourceType DetectSourceTypeFromDetectSource(DetectSource source);
velmar::DetectStatus HostDetectStatusFromDetectStatusType(internal::DetectStatusType status);

} // namespace anti_phishing_facade
