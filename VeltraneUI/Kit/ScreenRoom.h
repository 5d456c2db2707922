#pragma once

#include <QSize>

class QWidget;

// How much of its screen a window may take: the available area of the screen (without panels and
// docks) less the frame the window manager draws around the window. A window larger than that runs
// off the screen, and what lies past the edge (a sheet's lower rows, the bottom of the window) cannot
// be reached.
namespace VeltraneUI::ScreenRoom {

// Fits the window to its room now, never below `least`; a minimum size larger than the room gives way
// down to `least`. Until the window is shown and framed, its parent window's screen and frame stand in
// for its own. Once the window manager has put its frame around it, the window is fitted again inside
// that frame, and a frame that runs past an edge of the available area is moved back onto it.
void fit(QWidget& window, QSize least);

} // namespace VeltraneUI::ScreenRoom
