#pragma once

#include "RootView/RootView.h"

#include "Kit/LinkOpening.h"

namespace Veltrane {

class SkyEntry;

// The privacy centre, the local data inventory, the licences and the source page on the stacks, and
// the More section's root that reaches them until the settings index takes its place. Each page is
// built when shown, from the stores' and services' current state. `sky` outlives the view. `open`
// opens the privacy centre's web pages (the desktop's browser by default); when it fails,
// a notice offers the address to copy.
void addInformationPages(RootPages& pages, RootView& view, SkyEntry& sky, VeltraneUI::UrlOpener open = {});

// The problem report of the day the calendar shows: a mail, or the address to copy without a mail client.
void reportDayProblem(RootView& view);

} // namespace Veltrane
