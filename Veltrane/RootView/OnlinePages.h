#pragma once

#include "RootView/RootView.h"

namespace Veltrane {

class OnlineTasks;

// The online pages as the root view's pages: the More section's links, the online-service page, the
// inbox with its messages and the notice settings. `online` outlives the view.
void addOnlinePages(RootPages& pages, RootView& view, OnlineTasks& online);

} // namespace Veltrane
