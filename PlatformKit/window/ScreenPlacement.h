// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

// Where a window goes on the screens there are now, given where it wants to
// be (the place the user left it, as saved). A window keeps its wished-for
// place while its screen is gone, so it returns there when the screen comes
// back; meanwhile it shows on the nearest screen left.
namespace platform::ScreenPlacement {

// Whether `frame` overlaps any of `screens`.
bool meetsAnyScreen(const QRect& frame, const QList<QRect>& screens);

// `wanted` itself when it meets a screen (or there are none); otherwise moved
// by as little as it takes to lie inside the screen nearest to it (a window
// larger than that screen keeps to its top left corner).
QRect shownFrame(const QRect& wanted, const QList<QRect>& screens);

// Where a window shown at `current` goes once the screens have changed:
// back to `wanted` when that meets a screen again; else left where it is
// while it shows whole on the screens; else just inside the screen nearest
// it (the one it covers most).
QRect afterScreensChanged(const QRect& wanted, const QRect& current, const QList<QRect>& screens);

} // namespace platform::ScreenPlacement
