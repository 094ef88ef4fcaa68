#pragma once

#include "ap/cfg/current_settings.h"

#include <string>

namespace ap::easy2 {

struct CheckResult
{
    // The verdict is not to be shown as a detection.
    bool silent = true;
    bool phishing = false;
    float weight = 0;
    // For phishing: the imitated organisation's name, a blank and its id. Empty when none is known.
    std::string target;
    std::int64_t dbStamp = CurrentSettings(&Settings::dbStamp);
};

} // namespace ap::easy2
