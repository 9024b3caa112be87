// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/color/CustomTimerPalette.h"

#include "TimerCoreKit/color/ColorComponents.h"

#include <array>

namespace {

// Eight opaque colours in palette order; a list longer than colorCount fails to compile, and a
// shorter one would be padded with zeroed, see-through entries.
constexpr std::array<ColorComponents, CustomTimerPalette::colorCount> components{{
    {1.0, 0.35, 0.25, 1},
    {0.25, 0.85, 0.45, 1},
    {0.35, 0.55, 1.0, 1},
    {1.0, 0.75, 0.0, 1},
    {0.65, 0.25, 0.95, 1},
    {0.0, 0.85, 1.0, 1},
    {1.0, 0.5, 0.1, 1},
    {1.0, 0.3, 0.7, 1},
}};

} // namespace

namespace CustomTimerPalette {

const QList<QColor>& colors()
{
    // Built on the first call from the components above; every later call returns the same list.
    static const QList<QColor> palette = [] {
        QList<QColor> list;
        for (const auto& entry : components)
            list.append(timercore::srgbColor(entry));
        return list;
    }();
    return palette;
}

QColor color(int index)
{
    // An index out of range falls back to the first colour: -1 or colorCount both give the colour
    // at 0.
    if (index < 0 || index >= colorCount)
        index = 0;
    return colors().at(index);
}

} // namespace CustomTimerPalette
