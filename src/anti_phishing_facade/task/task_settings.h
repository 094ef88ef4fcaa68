#pragma once

#include "content_filtering/internal/helpers/sync/shared_locked_object.h"
#include "velmar/records/settings.h"

namespace anti_phishing_facade {

// The last settings that the host handed in. Their lock may be taken under those of the engine holder, and
// the answer cache's under it. Every session reads them, so readers share it.
using TaskSettings = cf::helpers::SharedLockedObject<velmar::cBwatchSettings>;

} // namespace anti_phishing_facade
