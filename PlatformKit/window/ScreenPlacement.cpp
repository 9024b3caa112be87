// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/window/ScreenPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform::ScreenPlacement {
namespace {

// How far `frame` lies from `screen`, squared: zero when they touch.
std::int64_t distanceSquared(const QRect& frame, const QRect& screen)
{
    const auto gap = [](std::int64_t lowA, std::int64_t highA, std::int64_t lowB, std::int64_t highB) {
        return std::max<std::int64_t>({0, lowB - highA, lowA - highB});
    };
    const std::int64_t dx = gap(frame.left(), frame.right(), screen.left(), screen.right());
    const std::int64_t dy = gap(frame.top(), frame.bottom(), screen.top(), screen.bottom());
    return dx * dx + dy * dy;
}

// The smallest shift along one axis that puts [low, low + length) inside
// [screenLow, screenLow + screenLength); the start when it cannot fit.
int keptWithin(int low, int length, int screenLow, int screenLength)
{
    if (length >= screenLength)
        return screenLow;
    return std::clamp(low, screenLow, screenLow + screenLength - length);
}

} // namespace

bool meetsAnyScreen(const QRect& frame, const QList<QRect>& screens)
{
    return std::any_of(screens.cbegin(), screens.cend(), [&](const QRect& screen) { return screen.intersects(frame); });
}

QRect shownFrame(const QRect& wanted, const QList<QRect>& screens)
{
    if (screens.isEmpty() || meetsAnyScreen(wanted, screens))
        return wanted;
    const QRect* nearest = nullptr;
    std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty())
            continue;
        if (const std::int64_t distance = distanceSquared(wanted, screen); distance < nearestDistance) {
            nearest = &screen;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return wanted;
    return {QPoint(keptWithin(wanted.left(), wanted.width(), nearest->left(), nearest->width()),
                   keptWithin(wanted.top(), wanted.height(), nearest->top(), nearest->height())),
            wanted.size()};
}

QRect afterScreensChanged(const QRect& wanted, const QRect& current, const QList<QRect>& screens)
{
    if (meetsAnyScreen(wanted, screens))
        return wanted;
    // Its size may have changed since: the wanted place is its corner.
    return shownFrame(QRect(current.topLeft(), wanted.size()), screens);
}

} // namespace platform::ScreenPlacement
