#pragma once

#include "RootView/RootView.h"

#include <QUrl>

#include <functional>

namespace Veltrane {

class SkyEntry;

// How the information pages open a web page or a mail; the desktop's handler by default.
using LinkOpener = std::function<bool(const QUrl& url)>;

// The privacy centre, the local data inventory, the licences and the source page on the stacks, and
// the More section's root that reaches them until the settings index takes its place. Each page is
// built when shown, from the stores' and services' current state. `sky` outlives the view.
void addInformationPages(RootPages& pages, RootView& view, SkyEntry& sky, LinkOpener open = {});

// The problem report of the day the calendar shows: a mail, or the address to copy without a mail client.
void reportDayProblem(RootView& view);

} // namespace Veltrane
