// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/PopupPlacement.h"

#include <gtest/gtest.h>

namespace {

// The popup centres on the item along the panel's edge and sits just off it, then is pushed back
// inside the available area. For "top panel, right edge", the centre 1909 less 130 gives 1779,
// which is clamped to 1920 - 260 = 1660.
TEST(PopupPlacementTest, NextToTheItemOnTheSideAwayFromItsPanelAlwaysOnScreen)
{
    // Most cases use this screen. A case sets its own available area to take out what a panel
    // reserves.
    const QRect screen(0, 0, 1920, 1080);
    // This screen starts at x 1920, so its cases check that placement works in global coordinates:
    // anchor centre 2910 - 130 gives 2780.
    const QRect second(1920, 0, 1280, 1024);
    // Every case uses the same popup size. Half its width, 130, is what is taken from the anchor's
    // centre, for example 910 - 130 = 780.
    const QSize size(260, 300);
    // An empty anchor rect means no item to place by. The popup then takes the top right corner,
    // kept 8 px clear of a panel's edge: 1036 - 300 - 8 = 728.
    const struct {
        const char* name;
        QRect anchor;
        QRect screen;
        QRect available;
        // The expected top-left corner. A bottom panel puts it 4 px above the anchor (1058 - 4 -
        // 300 = 754), and a left panel centres it beside the anchor (515 - 150 = 365).
        QPoint at;
    } cases[] = {
        {"top panel, middle", {900, 0, 22, 22}, screen, screen, {780, 26}},
        {"top panel, right edge", {1900, 0, 20, 22}, screen, screen, {1660, 26}},
        {"top panel, left edge", {0, 0, 22, 22}, screen, screen, {0, 26}},
        {"top panel reserving room", {1800, 2, 22, 22}, screen, {0, 28, 1920, 1052}, {1660, 28}},
        {"bottom panel", {900, 1058, 22, 22}, screen, screen, {780, 754}},
        {"bottom panel reserving room", {1800, 1050, 24, 24}, screen, {0, 0, 1920, 1044}, {1660, 744}},
        {"click point on a bottom panel", {1805, 1062, 1, 1}, screen, {0, 0, 1920, 1044}, {1660, 741}},
        {"click point on a top panel", {1805, 12, 1, 1}, screen, {0, 0, 1920, 1080}, {1660, 29}},
        // Plasma 6's floating panel reserves nothing and stands 8 px off the
        // edge: its top is at 752, the click in its middle.
        {"click point on a floating bottom panel", {1105, 772, 1, 1}, {0, 0, 1280, 800}, {0, 0, 1280, 800}, {975, 441}},
        {"top panel reserving room, icon in the corner", {1, 3, 24, 24}, screen, {0, 30, 1920, 1050}, {0, 31}},
        {"bottom panel reserving room, click in the corner",
         {1910, 1066, 1, 1},
         screen,
         {0, 0, 1920, 1050},
         {1660, 749}},
        {"left panel", {0, 500, 32, 32}, screen, {36, 0, 1884, 1080}, {36, 365}},
        {"left panel, near the bottom", {0, 1000, 32, 32}, screen, {36, 0, 1884, 1080}, {36, 780}},
        {"right panel", {1888, 500, 32, 32}, screen, {0, 0, 1884, 1080}, {1624, 365}},
        {"top panel but no room below", {900, 0, 22, 22}, {0, 0, 1920, 200}, {0, 0, 1920, 200}, {780, 0}},
        {"second screen", {2900, 0, 22, 22}, second, second, {2780, 26}},
        {"second screen, bottom", {3000, 1000, 22, 24}, second, second, {2880, 696}},
        {"screen smaller than the popup", {100, 0, 22, 22}, {0, 0, 200, 200}, {0, 0, 200, 200}, {0, 0}},
        {"no anchor, nothing reserved: top right", {}, screen, screen, {1660, 0}},
        // Clear of a floating panel's margin, which its strip leaves out.
        {"no anchor, a top panel", {}, screen, {0, 32, 1920, 1048}, {1660, 40}},
        {"no anchor, a bottom panel", {}, screen, {0, 0, 1920, 1036}, {1660, 728}},
        {"no anchor, a left panel", {}, screen, {48, 0, 1872, 1080}, {56, 0}},
    };
    // The anchor is the only argument that changes from case to case besides the two screen rects.
    for (const auto& c : cases)
        EXPECT_EQ(popupPlacement(c.anchor, size, c.screen, c.available), c.at) << c.name;
}

} // namespace
