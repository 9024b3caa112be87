// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window shows when the screen it was left on is gone.
#include "PlatformKit/window/ScreenPlacement.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::ScreenPlacement;

// Two monitors side by side, as RandR lays them out on one X screen.
const QRect left(0, 0, 1280, 1024);
// The right monitor starts at x 1280, just past the left one's last column (1279), so the two
// touch without overlapping; the last test depends on that exact seam.
const QRect right(1280, 0, 1280, 1024);

// A wanted frame that meets any screen, even partly, is kept as it is. One that meets none is
// moved just inside the nearest screen.
TEST(ScreenPlacement, AWindowOffEveryScreenShowsJustInsideTheNearestOne)
{
    // Each case has a label, the frame the window asked for, the screens present and the frame
    // that should be shown.
    struct Case {
        const char* what;
        QRect wanted;
        QList<QRect> screens;
        QRect shown;
    };
    // Worked numbers: a 200-wide frame pushed onto the left screen gets x 1280 - 200 = 1080. An
    // 80-high one below it gets y 1024 - 80 = 944. A frame ending at 2800, past the right screen's
    // 2560, gets x 2460. On the screen with origin -1920, the frame gets x -100 and y 200.
    const Case cases[] = {
        {"on its screen, it stays", {1500, 100, 200, 80}, {left, right}, {1500, 100, 200, 80}},
        {"across both screens, it stays", {1200, 100, 200, 80}, {left, right}, {1200, 100, 200, 80}},
        {"partly on the screen left, it stays", {1200, 100, 200, 80}, {left}, {1200, 100, 200, 80}},
        {"its screen gone: to the left one's right edge", {1500, 100, 200, 80}, {left}, {1080, 100, 200, 80}},
        {"below and right of the only screen", {1500, 1100, 200, 80}, {left}, {1080, 944, 200, 80}},
        {"above and left of the only screen", {-900, -300, 200, 80}, {right}, {1280, 0, 200, 80}},
        {"the nearer of two screens", {2700, 500, 100, 100}, {left, right}, {2460, 500, 100, 100}},
        {"larger than the screen: at its top left", {3000, 50, 1500, 1200}, {left}, {0, 0, 1500, 1200}},
        {"no screen at all: where it wanted", {1500, 100, 200, 80}, {}, {1500, 100, 200, 80}},
        {"only empty screens: where it wanted", {1500, 100, 200, 80}, {QRect()}, {1500, 100, 200, 80}},
        {"screens with an offset origin", {0, 0, 100, 100}, {QRect(-1920, 200, 1920, 1080)}, {-100, 200, 100, 100}},
    };
    // The label streams into each failure, so a broken case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(shownFrame(c.wanted, c.screens), c.shown) << c.what;
}

// Given the remembered place, the current frame and the new screens, the result is either the
// remembered place once it meets a screen again, or a frame moved fully onto a screen.
TEST(ScreenPlacement, AWindowGoesBackToItsPlaceWhenItsScreenReturns)
{
    // The remembered place lies on the right screen (x 1280 to 2559).
    const QRect wanted(1500, 100, 200, 80);
    // This is the remembered frame pushed against the left screen's right edge: 1280 - 200 = 1080,
    // the same result shownFrame gives.
    const QRect displaced(1080, 100, 200, 80);
    struct Case {
        const char* what;
        QRect current;
        QList<QRect> screens;
        QRect after;
    };
    // A sliver at x 1263 covers only columns 1263 to 1279 of the left screen, so it is pulled to x
    // 1080. When the only screen moves to (0, 2000, 800x600), the frame lands at x 800 - 200 = 600
    // and y 2000.
    const Case cases[] = {
        {"its screen goes: onto the one left", wanted, {left}, displaced},
        {"its screen comes back: home again", displaced, {left, right}, wanted},
        {"another change while away: stays displaced", displaced, {left}, displaced},
        {"shown elsewhere while away: left there", {300, 300, 200, 80}, {left}, {300, 300, 200, 80}},
        {"a sliver pulled onto the screen left: wholly onto it", {1263, 100, 200, 80}, {left}, displaced},
        {"across two screens left: left there",
         {300, 1000, 200, 80},
         {left, QRect(0, 1024, 1280, 1024)},
         {300, 1000, 200, 80}},
        {"every screen gone: where it is", displaced, {}, displaced},
        {"the screen left moves away from it: onto it again",
         displaced,
         {QRect(0, 2000, 800, 600)},
         {600, 2000, 200, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(afterScreensChanged(wanted, c.current, c.screens), c.after) << c.what;
}

// Overlap is tested pixel by pixel, with no minimum area.
TEST(ScreenPlacement, AWindowMeetsAScreenWhenAnyPixelOfItIsOnOne)
{
    // A frame at x 1279 covers the left screen's last column, so it meets that screen.
    EXPECT_TRUE(meetsAnyScreen({1279, 0, 10, 10}, {left}));
    // At x 1280 the frame starts one column past the left screen, so with only that screen there
    // is no overlap.
    EXPECT_FALSE(meetsAnyScreen({1280, 0, 10, 10}, {left}));
    EXPECT_TRUE(meetsAnyScreen({1280, 0, 10, 10}, {left, right}));
    // With no screens at all, nothing is met.
    EXPECT_FALSE(meetsAnyScreen({0, 0, 10, 10}, {}));
}

} // namespace
