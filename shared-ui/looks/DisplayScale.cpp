// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/DisplayScale.h"

#include "PlatformKit/core/OptionTable.h"

namespace {

// One row per scale; sizes are in points.
struct DisplayScaleRow {
    DisplayScale option;
    std::string_view displayName;
    qreal dotSize;
    qreal menuBarDisplayHeight;
    qreal glowRadius;
    qreal adaptiveWidthThreshold;
};

// Regular gives a 2-point dot, a 24-point tray height, a glow of 4 and a threshold of 100;
// Floating is four times Regular in dot, height and threshold.
constexpr std::array displayScales{
    DisplayScaleRow{DisplayScale::Compact, "Compact", 1.5, 18, 3, 75},
    DisplayScaleRow{DisplayScale::Regular, "Regular", 2, 24, 4, 100},
    DisplayScaleRow{DisplayScale::Floating, "Floating", 8, 96, 14, 400},
};

const DisplayScaleRow& row(DisplayScale scale)
{
    // Every accessor below reads its value from the one row for its scale.
    return optiontable::rowFor(displayScales, scale);
}

} // namespace

namespace sharedui {

QString displayName(DisplayScale scale)
{
    return optiontable::text(row(scale).displayName);
}

qreal dotSize(DisplayScale scale)
{
    return row(scale).dotSize;
}

qreal menuBarDisplayHeight(DisplayScale scale)
{
    return row(scale).menuBarDisplayHeight;
}

qreal glowRadius(DisplayScale scale)
{
    return row(scale).glowRadius;
}

qreal adaptiveWidthThreshold(DisplayScale scale)
{
    return row(scale).adaptiveWidthThreshold;
}

std::optional<DisplayScale> decodeDisplayScale(const QJsonValue& json)
{
    // A non-string value, such as a number or null, is the only failure.
    if (!json.isString())
        return std::nullopt;
    // A known string maps to its scale ("compact" gives Compact); an unknown one, such as "huge",
    // reads as Regular instead of failing.
    return platform::fromRawValue<DisplayScale>(json.toString()).value_or(DisplayScale::Regular);
}

} // namespace sharedui
