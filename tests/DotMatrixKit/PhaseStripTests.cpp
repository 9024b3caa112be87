// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/PhaseStrip.h"

#include <gtest/gtest.h>

namespace {

using State = PhaseIndicator::State;

// An absolute tolerance, since the expected edges are sums of decimals that do not round-trip
// exactly in binary.
constexpr double tolerance = 1e-9;
// The grid of "00:00" in the default style.
const QSizeF clockGrid(93.8, 40.6);

// An empty indicator list gives no segments at all rather than an empty strip.
TEST(PhaseStrip, NoIndicatorsNoStrip)
{
    EXPECT_TRUE(dotmatrix::phaseStripSegments({}, DotStyle::defaultStyle(), clockGrid).empty());
}

TEST(PhaseStrip, OneSegmentSpansTheAvailableWidth)
{
    const auto segments
        = dotmatrix::phaseStripSegments({{Qt::red, State::Active}}, DotStyle::defaultStyle(), clockGrid);
    ASSERT_EQ(segments.size(), 1u);
    const QRectF& rect = segments[0].rect;
    // With a 3.5 inset on each side the strip is 93.8 - 7 = 86.8 wide; its height is 8.75 x 0.6 =
    // 5.25, and it sits flush with the grid's bottom at 40.6.
    EXPECT_NEAR(rect.left(), 3.5, tolerance);
    EXPECT_NEAR(rect.width(), 93.8 - 7, tolerance);
    EXPECT_NEAR(rect.height(), 8.75 * 0.6, tolerance);
    EXPECT_NEAR(rect.bottom(), 40.6, tolerance);
    EXPECT_EQ(segments[0].color, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(segments[0].opacity, 1.0);
}

TEST(PhaseStrip, SegmentsShareTheWidthWithGapsAndFadeByState)
{
    const std::vector<PhaseIndicator> indicators{
        {Qt::red, State::Completed}, {Qt::green, State::Active}, {Qt::blue, State::Future}};
    const auto segments = dotmatrix::phaseStripSegments(indicators, DotStyle::defaultStyle(), clockGrid);
    ASSERT_EQ(segments.size(), 3u);
    const double available = 93.8 - 7;
    // Traced: gap = 86.8 x 0.03 = 2.604 and width = (86.8 - 5.208) / 3 ≈ 27.197, so segment i
    // starts at 3.5 + i x 29.801.
    const double gap = available * 0.03;
    const double width = (available - 2 * gap) / 3;
    // Completed, Active and Future fade to 0.4, 1.0 and 0.15 in that order.
    const qreal opacities[] = {0.4, 1.0, 0.15};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(segments[i].rect.left(), 3.5 + (gap + width) * static_cast<double>(i), tolerance);
        EXPECT_NEAR(segments[i].rect.width(), width, tolerance);
        EXPECT_EQ(segments[i].color, indicators[i].color);
        EXPECT_DOUBLE_EQ(segments[i].opacity, opacities[i]);
    }
    // The last right edge lands on 93.8 - 3.5 = 90.3, so segments and gaps fill the available
    // width exactly.
    EXPECT_NEAR(segments.back().rect.right(), 93.8 - 3.5, tolerance);
}

// A small style: the strip keeps a height of 3 and a gap of 1.
TEST(PhaseStrip, HeightAndGapHaveFloors)
{
    // With a style this small, the computed height and gap fall below the floors, so the floors of
    // 3 and 1 are what the strip shows.
    const DotStyle small(1, DotWeight::Regular, DotShape::Square);
    const QSizeF grid(30, 12);
    const auto segments
        = dotmatrix::phaseStripSegments({{Qt::red, State::Future}, {Qt::red, State::Future}}, small, grid);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_DOUBLE_EQ(segments[0].rect.height(), 3.0);
    EXPECT_NEAR(segments[1].rect.left() - segments[0].rect.right(), 1.0, tolerance);
}

// More phases than the width can hold would give segments of negative width,
// drawn over one another; no strip is drawn instead.
TEST(PhaseStrip, TooManyPhasesForTheWidthDrawNothing)
{
    // Even at the gap floor of 1, the 99 gaps between 100 segments exceed the 86.8 available, so
    // widths would go negative.
    const std::vector<PhaseIndicator> many(100, {Qt::red, State::Future});
    EXPECT_TRUE(dotmatrix::phaseStripSegments(many, DotStyle::defaultStyle(), clockGrid).empty());
    // A grid 5 wide minus the 7 of insets leaves negative room even for a single segment.
    EXPECT_TRUE(
        dotmatrix::phaseStripSegments({{Qt::red, State::Active}}, DotStyle::defaultStyle(), QSizeF(5, 40)).empty());
}

} // namespace

// Colours before the given index come out Completed, the one at it Active and those after it
// Future; an empty colour list gives an empty row.
TEST(PhaseIndicatorTest, ARowMarksWhereTheCycleStands)
{
    const auto indicators = PhaseIndicator::row({Qt::red, Qt::green, Qt::blue}, 1);
    ASSERT_EQ(indicators.size(), 3u);
    EXPECT_EQ(indicators[0], (PhaseIndicator{Qt::red, PhaseIndicator::State::Completed}));
    EXPECT_EQ(indicators[1], (PhaseIndicator{Qt::green, PhaseIndicator::State::Active}));
    EXPECT_EQ(indicators[2], (PhaseIndicator{Qt::blue, PhaseIndicator::State::Future}));
    EXPECT_TRUE(PhaseIndicator::row({}, 0).empty());
}
