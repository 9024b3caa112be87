// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/color/ColorComponents.h"

#include <algorithm>
#include <cmath>

namespace timercore {

double clampedComponent(double value)
{
    // NaN is tested first because std::clamp returns a NaN unchanged, as every comparison with it
    // is false.
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0);
}

QColor srgbColor(const ColorComponents& components)
{
    // Narrowed to float only after clamping, so a value too large for a float never reaches the
    // conversion.
    const auto channel = [](double value) { return static_cast<float>(clampedComponent(value)); };
    return QColor::fromRgbF(channel(components.r), channel(components.g), channel(components.b), channel(components.a));
}

} // namespace timercore
