#pragma once

#include "content_filtering/internal/helpers/sync/locked_object.h"
#include "velmar/records/settings.h"

namespace anti_phishing_facade {

// The last settings that the host handed in. Their lock may be taken under those of the engine holder, and
// the answer cache's under it.
using TaskSettings = cf::helpers::LockedObject<velmar::cBwatchSettings>;

} // namespace anti_phishing_facade
