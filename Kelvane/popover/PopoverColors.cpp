// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverColors.h"

#include "shared-ui/controls/Appearance.h"
#include "shared-ui/controls/ControlPainting.h"

namespace PopoverColors {

QColor primary(const QPalette& palette)
{
    return sharedui::primaryLabelColor(palette);
}

QColor secondary(const QPalette& palette)
{
    return sharedui::secondaryLabelColor(palette);
}

QColor accent(const QPalette& palette)
{
    // The accent is the palette's Highlight colour, so it follows the system selection colour.
    return palette.color(QPalette::Highlight);
}

QColor primaryAt(const QPalette& palette, double opacity)
{
    // Window text colour faded to the given opacity.
    return sharedui::faded(palette.color(QPalette::WindowText), opacity);
}

QColor stopRed(const QPalette& palette)
{
    // The red depends on the palette's appearance, with a slightly lighter variant for dark.
    return sharedui::appearanceOf(palette) == Appearance::Dark ? QColor(255, 69, 58) : QColor(255, 59, 48);
}

} // namespace PopoverColors
