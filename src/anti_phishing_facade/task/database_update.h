#pragma once

#include "anti_phishing_facade/task/task_settings.h"
#include "velmar/serializable.h"

namespace anti_phishing_facade {

// Whether the record, which may be null, is the updater's notice of a new version of the database that the
// settings name. Throws when the host fails a text operation.
bool AnnouncesNewDatabase(const velmar::iObj& task, const velmar::cSerializable* record,
                          TaskSettings& settings);

} // namespace anti_phishing_facade
