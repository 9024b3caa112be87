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

std::int64_t overlap(const QRect& frame, const QRect& screen)
{
    const QRect common = frame.intersected(screen);
    return common.isEmpty() ? 0 : std::int64_t(common.width()) * common.height();
}

// Whether every pixel of `frame` is on one of `screens` (which do not overlap).
bool wholeOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    std::int64_t covered = 0;
    for (const QRect& screen : screens)
        covered += overlap(frame, screen);
    return covered >= std::int64_t(frame.width()) * frame.height();
}

// `frame` moved just inside the screen nearest it, the one it covers most
// among those it is on.
QRect fittedIntoNearest(const QRect& frame, const QList<QRect>& screens)
{
    const QRect* nearest = nullptr;
    std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
    std::int64_t mostCovered = -1;
    for (const QRect& screen : screens) {
        if (screen.isEmpty())
            continue;
        const std::int64_t distance = distanceSquared(frame, screen);
        const std::int64_t covered = overlap(frame, screen);
        if (distance < nearestDistance || (distance == nearestDistance && covered > mostCovered)) {
            nearest = &screen;
            nearestDistance = distance;
            mostCovered = covered;
        }
    }
    if (!nearest)
        return frame;
    return {QPoint(keptWithin(frame.left(), frame.width(), nearest->left(), nearest->width()),
                   keptWithin(frame.top(), frame.height(), nearest->top(), nearest->height())),
            frame.size()};
}

} // namespace

bool meetsAnyScreen(const QRect& frame, const QList<QRect>& screens)
{
    return std::any_of(screens.cbegin(), screens.cend(), [&](const QRect& screen) { return screen.intersects(frame); });
}

QRect shownFrame(const QRect& wanted, const QList<QRect>& screens)
{
    if (meetsAnyScreen(wanted, screens))
        return wanted;
    return fittedIntoNearest(wanted, screens);
}

QRect afterScreensChanged(const QRect& wanted, const QRect& current, const QList<QRect>& screens)
{
    if (meetsAnyScreen(wanted, screens))
        return wanted;
    // Its size may have changed since: the wanted place is its corner.
    const QRect shown(current.topLeft(), wanted.size());
    // Left alone only while it shows whole: a window manager may have pulled
    // a sliver of it onto the screens left.
    if (screens.isEmpty() || wholeOnScreens(shown, screens))
        return shown;
    return fittedIntoNearest(shown, screens);
}

} // namespace platform::ScreenPlacement
