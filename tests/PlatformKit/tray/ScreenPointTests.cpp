// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/ScreenPoint.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ScreenPointTest, APointFromAHostIsKeptOnTheNearestScreen)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // A laptop's screen with a taller one to its right, their tops apart.
    const QList<QRect> two{{0, 200, 1920, 1080}, {1920, 0, 1440, 2560}};
    const struct {
        const char* name;
        QPoint at;
        QList<QRect> screens;
        QPoint kept;
    } cases[] = {
        {"on a screen", {1200, 790}, two, {1200, 790}},
        {"on the second screen", {3000, 2000}, two, {3000, 2000}},
        {"on the last pixel", {3359, 2559}, two, {3359, 2559}},
        {"past the last pixel", {3360, 2560}, two, {3359, 2559}},
        {"above the first screen", {100, 50}, two, {100, 200}},
        {"below the first screen, nearer the second", {1800, 1500}, two, {1920, 1500}},
        {"below the first screen", {1000, 1500}, two, {1000, 1279}},
        {"the largest", {most, most}, two, {3359, 2559}},
        {"the smallest", {least, least}, two, {0, 200}},
        {"far left, low", {least, most}, two, {0, 1279}},
        {"far right, high", {most, least}, two, {3359, 0}},
        {"a screen at negative coordinates", {least, least}, {{-1280, -1024, 1280, 1024}}, {-1280, -1024}},
        {"no screens", {most, least}, {}, {most, least}},
        {"only an empty screen", {5, 5}, {QRect()}, {5, 5}},
    };
    // Worked case: 1800, 1500 is 221 below the first screen but only 120 left of the second, so it
    // goes to 1920, 1500. With the extreme coordinates, the distance to any screen edge does not
    // fit in an int. With no screens, or only an empty one, the point comes back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(platform::pointOnScreens(c.at, c.screens), c.kept) << c.name;
}

} // namespace
