// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace platform {

// The point of the screens' area nearest to `at`: a tray host may send any
// two integers as the click's position, and every rectangle built from it
// must stay far from int's limits. `at` itself without screens.
QPoint pointOnScreens(QPoint at, const QList<QRect>& screens);

} // namespace platform
