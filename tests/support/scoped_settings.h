#pragma once

#include "ap/cfg/current_settings.h"

#include <functional>

namespace test {

// Puts the defaults in force, as `change` leaves them, and restores the earlier settings in the end.
class ScopedSettings
{
public:
    explicit ScopedSettings(const std::function<void(ap::Settings&)>& change = {})
    {
        ap::Settings settings = ap::DefaultSettings();
        if (change)
            change(settings);
        ap::PublishSettings(settings);
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
    ~ScopedSettings() { ap::PublishSettings(m_earlier); }

private:
    ap::Settings m_earlier = ap::CurrentSettings();
};

} // namespace test
