#pragma once

#include "RootView/RootView.h"

namespace Veltrane {

// The day finder as the Pick a Day section's root and the search page on any section's stack, fed by
// the controller's stores. The day finder's choices and the search text live as long as the view.
void addFinderPages(RootPages& pages, RootView& view);

} // namespace Veltrane
