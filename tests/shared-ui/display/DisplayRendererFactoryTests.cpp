// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/display/DisplayRendererFactory.h"

#include "LookProbe.h"

#include <gtest/gtest.h>

namespace {

// A phase tint colour whose only job is to make the tinted settings differ from the plain ones.
const QColor tint(255, 90, 79);

// Fixed time 1500, amber and bloom off, so rendering twice with equal settings must give equal
// images; the `!=` checks below count a setting as used only when the image changes.
DisplayFrame sample()
{
    DisplayFrame frame;
    frame.time = 1500;
    frame.color = DisplayColor::amber();
    frame.style.bloomEnabled = false;
    return frame;
}

// Builds a renderer for the look through the factory and draws the frame with LookProbe; the
// returned renderer is dereferenced, so the factory must return one for every type and settings
// pair.
QImage drawn(DisplayType type, const DisplayLookSettings& settings, const DisplayFrame& frame = sample())
{
    return LookProbe(*DisplayRendererFactory::renderer(type, settings), frame).image();
}

} // namespace

TEST(DisplayRendererFactoryTest, BuildsTheLookItIsAskedFor)
{
    // Each DisplayType case must come back as the renderer's own type; the raw value names the
    // failing case.
    for (const auto type : platform::allCases<DisplayType>())
        EXPECT_EQ(DisplayRendererFactory::renderer(type, {})->displayType(), type) << platform::rawValueView(type);
}

TEST(DisplayRendererFactoryTest, PerLookSettingsReachOnlyTheLooksThatUseThem)
{
    const DisplayLookSettings plain;
    DisplayLookSettings perspective;
    perspective.digitScaling = DigitScaling::perspectiveMinutes(1.5);
    DisplayLookSettings multicolor;
    multicolor.palette = MulticolorPalette::rainbow();
    DisplayLookSettings tinted;
    tinted.phaseTintColor = tint;

    // Which looks react to digit scaling and to a palette; FlipClock reacts to neither, and only
    // DotMatrix reacts to scaling.
    const struct {
        DisplayType type;
        bool usesDigitScaling;
        bool usesPalette;
    } looks[] = {
        {DisplayType::DotMatrix, true, true},
        {DisplayType::SevenSegment, false, true},
        {DisplayType::FlipClock, false, false},
        {DisplayType::SmallAndBig, false, true},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(platform::rawValueView(look.type));
        const QImage base = drawn(look.type, plain);
        // A bool compare, so a look that ignores scaling must draw an image identical to the plain
        // one.
        EXPECT_EQ(drawn(look.type, perspective) != base, look.usesDigitScaling);
        EXPECT_EQ(drawn(look.type, multicolor) != base, look.usesPalette);
        // The phase tint is checked for every look, with no flag in the table.
        EXPECT_NE(drawn(look.type, tinted), base) << "every look takes the phase tint";
    }
}
