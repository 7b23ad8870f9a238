#pragma once

// Where the main window opens. The stored size may come from another screen, an older run or a
// hand-edited SettingsFile; the window must still open whole on this screen and at a size its
// layout is made for.

#include <QRect>
#include <QSize>

namespace qv {

// The outer rectangle for a stored outer size on a screen whose free area (without panels) is
// `available`: each side at least the minimum outer size and at most the area's side, centred in
// the area as a normal start centres it. A size that fits is kept exactly. On an area smaller
// than the minimum the minimum wins and the window starts at the area's top-left corner, so that
// its menus stay reachable. Without an area (no screen known) a large screen's size stands for it.
QRect PlaceWindow(QSize storedOuter, const QRect& available);

}  // namespace qv
