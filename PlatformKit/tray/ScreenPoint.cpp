// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/ScreenPoint.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {

QPoint pointOnScreens(QPoint at, const QList<QRect>& screens)
{
    QPoint nearest = at;
    // 64 bits: the distance from one end of int's range to the other.
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty())
            continue;
        const QPoint inside(std::clamp(at.x(), screen.left(), screen.right()),
                            std::clamp(at.y(), screen.top(), screen.bottom()));
        const qint64 distance = std::llabs(qint64(at.x()) - inside.x()) + std::llabs(qint64(at.y()) - inside.y());
        if (distance < best) {
            best = distance;
            nearest = inside;
        }
    }
    return nearest;
}

} // namespace platform
