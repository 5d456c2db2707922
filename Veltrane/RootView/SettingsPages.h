#pragma once

#include "RootView/RootView.h"

namespace Veltrane {

// The settings index as the More section's root, the settings pages on the stacks, the theme
// gallery, the country list, the system-calendar access page and the calendar picker, every one
// reading and writing the live settings store and system services.
void addSettingsPages(RootPages& pages, RootView& view);

} // namespace Veltrane
