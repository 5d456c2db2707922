#pragma once

#include "RootView/RootView.h"

namespace Veltrane {

class SkyEntry;

// The app's screens as the root view's pages: the today screen in the day pane, the sun-times, moon
// and sky-alert pages on the stacks and the city picker as a sheet. `sky` outlives the view.
[[nodiscard]] RootPages appPages(RootView& view, SkyEntry& sky);

} // namespace Veltrane
