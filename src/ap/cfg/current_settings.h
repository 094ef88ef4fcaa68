#pragma once

#include "ap/cfg/settings.h"

#include <cstddef>

// The settings in force in the process, the defaults at first. Any thread may call. A reader gets values of
// one PublishSettings, never a mix of two; it takes no lock and writes nothing that other threads read.
namespace ap {

void PublishSettings(const Settings& settings);

Settings CurrentSettings();

namespace detail {

// Fills only the `size` bytes at `field`, which lies inside `settings`.
void ReadCurrentSettings(Settings& settings, void* field, std::size_t size);

} // namespace detail

// One member alone, which costs only as much as it is large: CurrentSettings(&Settings::urlDetector).
template <class Field>
Field CurrentSettings(Field Settings::*member)
{
    Settings settings;
    detail::ReadCurrentSettings(settings, &(settings.*member), sizeof(Field));
    return settings.*member;
}

} // namespace ap
