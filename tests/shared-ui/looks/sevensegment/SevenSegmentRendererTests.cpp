// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/sevensegment/SevenSegmentGeometry.h"
#include "shared-ui/looks/sevensegment/SevenSegmentRenderer.h"

#include "LookProbe.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace SevenSegment;
using platform::Date;

namespace {

// Lit bars are expected in the amber scheme's dot colour.
const QColor amber = DisplayColor::amber().dotColor();
// This tint differs from amber, so a pixel near it can only come from the tint.
const QColor tint(255, 90, 79);

// Turns seconds since the reference date into a Date.
Date second(double seconds)
{
    return Date::fromSecondsSinceReferenceDate(seconds);
}

// The helpers map geometry from the unsheared canvas to the display, so probe points land on known
// bars and dots.
class SevenSegmentLookTest : public ::testing::Test {
protected:
    // Frames come from the shared amber helper, with bloom off unless asked for.
    static DisplayFrame frameShowing(std::optional<QString> text, bool bloom = false)
    {
        return amberFrameShowing(std::move(text), bloom);
    }

    // Metrics depend on the scale, the segment thickness and bloom, so they must come from the
    // same frame that is rendered.
    static Metrics metricsOf(const DisplayFrame& frame)
    {
        return Metrics::of(frame.scale, frame.style.segmentThickness, frame.style.bloomEnabled);
    }

    // A point of the unsheared canvas where it lands on the display.
    static QPointF onDisplay(const DisplayFrame& frame, QPointF canvasPoint)
    {
        // The canvas transform is applied first, then the padding offset.
        const Metrics m = metricsOf(frame);
        return m.canvasTransform().map(canvasPoint) + QPointF(m.horizontalPadding(), m.verticalPadding());
    }

    // The centre is the mean of the segment polygon's vertices, at the x of the character with the
    // given index.
    static QPointF segmentCentre(const DisplayFrame& frame, std::size_t index, Segment segment)
    {
        const Metrics m = metricsOf(frame);
        const auto placed = placeCharacters(frame.text(), m);
        const QPolygonF polygon = segmentPolygon(segment, placed.at(index).x, m.digitHeight, m.thickness);
        QPointF sum;
        for (const QPointF& p : polygon)
            sum += p;
        return onDisplay(frame, sum / static_cast<qreal>(polygon.size()));
    }

    // Dot 0 is the colon's upper dot and dot 1 its lower one, at the x of the character with the
    // given index.
    static QPointF colonDotCentre(const DisplayFrame& frame, std::size_t index, int dot)
    {
        const Metrics m = metricsOf(frame);
        const auto placed = placeCharacters(frame.text(), m);
        return onDisplay(
            frame, colonDots(placed.at(index).x, m.digitHeight, m.thickness)[static_cast<std::size_t>(dot)].center());
    }
};

// A "1" lights only bars B and C. Every other bar is still drawn, at 6% of amber's alpha.
TEST_F(SevenSegmentLookTest, LitBarsAreSolidAndUnlitOnesFaint)
{
    const auto frame = frameShowing(u"1"_s);
    const LookProbe probe(SevenSegmentRenderer(), frame);
    for (const Segment segment : allSegments) {
        SCOPED_TRACE(slot(segment));
        const bool lit = segment == Segment::B || segment == Segment::C;
        EXPECT_TRUE(nearColor(probe.at(segmentCentre(frame, 0, segment)), lit ? amber : withAlphaF(amber, 0.06)));
    }
}

// With a palette, each lit bar takes the palette colour of its slot: B takes colour 1 and C colour
// 2. A tint overrides the palette on every bar of an 8.
TEST_F(SevenSegmentLookTest, PaletteColorsEachBarBySlotAndATintWinsOverIt)
{
    const auto palette = MulticolorPalette::rainbow();
    const auto one = frameShowing(u"1"_s);
    const LookProbe multicolor(SevenSegmentRenderer(std::nullopt, palette), one);
    EXPECT_TRUE(nearColor(multicolor.at(segmentCentre(one, 0, Segment::B)), palette.color(1)));
    EXPECT_TRUE(nearColor(multicolor.at(segmentCentre(one, 0, Segment::C)), palette.color(2)));
    // Unlit bars stay in the single lit colour.
    EXPECT_TRUE(nearColor(multicolor.at(segmentCentre(one, 0, Segment::A)), withAlphaF(amber, 0.06)));

    const auto eight = frameShowing(u"8"_s);
    const LookProbe tinted(SevenSegmentRenderer(tint, palette), eight);
    for (const Segment segment : allSegments)
        EXPECT_TRUE(nearColor(tinted.at(segmentCentre(eight, 0, segment)), tint)) << slot(segment);
}

// A palette with no colours falls back to the scheme colour, for bars and colon dots alike.
TEST_F(SevenSegmentLookTest, APaletteWithoutColorsLeavesTheDigitsInTheSchemeColor)
{
    auto eight = frameShowing(u"8:8"_s);
    eight.style.colonMode = ColonMode::Always; // a contextual colon hides under a minute
    const MulticolorPalette empty(u"empty"_s, u"Empty"_s, {});
    const LookProbe probe(SevenSegmentRenderer(std::nullopt, empty), eight);
    EXPECT_TRUE(nearColor(probe.at(segmentCentre(eight, 0, Segment::G)), amber));
    EXPECT_TRUE(nearColor(probe.at(colonDotCentre(eight, 1, 0)), amber));
}

// Always shows the colon fully. Pulsing is full on the even second 2 and 0.4 on the odd second 3.
// Contextual hides it at 59 s and shows it from 60 s. With a palette, each dot keeps its slot
// colour at the same opacity.
TEST_F(SevenSegmentLookTest, ColonFollowsItsMode)
{
    const struct {
        ColonMode mode;
        double time;
        double now;
        qreal opacity;
    } cases[] = {
        {ColonMode::Always, 30, 1, 1.0},     {ColonMode::Pulsing, 300, 2, 1.0},   {ColonMode::Pulsing, 300, 3, 0.4},
        {ColonMode::Contextual, 59, 0, 0.0}, {ColonMode::Contextual, 60, 0, 1.0},
    };
    const auto palette = MulticolorPalette::rainbow();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << platform::rawValueView(c.mode) << " at " << c.time << "s, now " << c.now);
        auto frame = frameShowing(std::nullopt);
        frame.time = c.time;
        frame.style.colonMode = c.mode;
        const LookProbe plain(SevenSegmentRenderer(), frame, second(c.now));
        EXPECT_TRUE(nearColor(plain.at(colonDotCentre(frame, 2, 0)), withAlphaF(amber, c.opacity)));
        EXPECT_TRUE(nearColor(plain.at(colonDotCentre(frame, 2, 1)), withAlphaF(amber, c.opacity)));
        // The upper dot takes palette slot 0, the lower slot 1.
        const LookProbe multicolor(SevenSegmentRenderer(std::nullopt, palette), frame, second(c.now));
        EXPECT_TRUE(nearColor(multicolor.at(colonDotCentre(frame, 2, 0)), withAlphaF(palette.color(0), c.opacity)));
        EXPECT_TRUE(nearColor(multicolor.at(colonDotCentre(frame, 2, 1)), withAlphaF(palette.color(1), c.opacity)));
    }
}

// Only a pulsing colon or a blink makes the look change over time. They ask for the next whole
// second, 10.25 s giving 11 s; the other cases ask for nothing.
TEST_F(SevenSegmentLookTest, OnlyAPulsingColonOrABlinkChangesTheLookByItself)
{
    const struct {
        ColonMode mode;
        bool blink;
        bool timed;
    } cases[] = {
        {ColonMode::Always, false, false}, {ColonMode::Contextual, false, false}, {ColonMode::Pulsing, false, true},
        {ColonMode::Always, true, true},   {ColonMode::Contextual, true, true},
    };
    for (const auto& c : cases) {
        auto frame = frameShowing(std::nullopt);
        frame.style.colonMode = c.mode;
        frame.blinkDisplay = c.blink;
        const auto next = SevenSegmentRenderer().nextLookChange(frame, {}, second(10.25));
        EXPECT_EQ(next, c.timed ? std::optional(second(11)) : std::nullopt)
            << platform::rawValueView(c.mode) << " blink " << c.blink;
    }
}

// With blink on, the even second 4.5 shows the display and the odd second 5.5 hides it entirely,
// at opacity 0. The hidden image keeps its size.
TEST_F(SevenSegmentLookTest, BlinkingShowsEvenSecondsAndHidesOddOnes)
{
    auto frame = frameShowing(u"88:88"_s, true);
    frame.blinkDisplay = true;
    const LookProbe shown(SevenSegmentRenderer(), frame, second(4.5));
    const LookProbe hidden(SevenSegmentRenderer(), frame, second(5.5));
    EXPECT_TRUE(nearColor(shown.at(segmentCentre(frame, 0, Segment::G)), amber));
    EXPECT_EQ(hidden.state().displayOpacity, 0.0);
    EXPECT_TRUE(hidden.isBlank());
    EXPECT_EQ(hidden.image().size(), shown.image().size()) << "a hidden display keeps its room";
}

TEST_F(SevenSegmentLookTest, CheckMarkAndTextKeepTheSchemeColorUnderATint)
{
    const auto check = frameShowing(u"\u2713"_s);
    const auto strokes = checkmarkStrokes(0, 18, metricsOf(check).thickness);
    // The point is midway between the first and fourth points of the second stroke.
    const QPointF middle = (strokes[1].front() + strokes[1][3]) / 2;
    const LookProbe tinted(SevenSegmentRenderer(tint), check);
    EXPECT_TRUE(nearColor(tinted.at(onDisplay(check, middle)), amber));

    // A hyphen is upright text centred in its box, without lean or glow offset.
    const auto minus = frameShowing(u"-"_s, true);
    const LookProbe text(SevenSegmentRenderer(tint), minus);
    const QImage& image = text.image();
    // These track the leftmost and rightmost fully opaque columns; the starting values leave right
    // < left if nothing is opaque.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                EXPECT_TRUE(nearColor(pixel, amber));
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left) << "the hyphen is drawn";
    // The + 1 makes the inclusive pixel run a width. For example, columns 10 to 19 span 10 to 20,
    // so the centre is 15 pixels, then divided into points.
    const qreal centre = (left + right + 1) / 2.0 / LookProbe::pixelsPerPoint;
    EXPECT_NEAR(centre, metricsOf(minus).digitWidth() / 2, 0.5);
}

// The point at canvas (−1, 4.5) is just outside the left bars. Only bloom's glow may reach it,
// while bar F stays amber either way.
TEST_F(SevenSegmentLookTest, BloomGlowsAroundLitBarsOnlyWhenOn)
{
    for (const bool bloom : {true, false}) {
        const auto frame = frameShowing(u"8"_s, bloom);
        const LookProbe probe(SevenSegmentRenderer(), frame);
        // Just left of the left column, in the glow margin.
        const QPointF beside = onDisplay(frame, QPointF(-1.0, 4.5));
        EXPECT_EQ(probe.at(beside).alpha() > 0, bloom) << "bloom " << bloom;
        EXPECT_TRUE(nearColor(probe.at(segmentCentre(frame, 0, Segment::F)), amber)) << "bloom " << bloom;
    }
}

TEST_F(SevenSegmentLookTest, EmptyTextDrawsNothingInTheGlowFrame)
{
    const auto frame = frameShowing(u""_s, true);
    const SevenSegmentRenderer renderer;
    // With no text, the natural size is just the padding and glow frame of 8 × 26 points, and
    // nothing is drawn in it.
    EXPECT_EQ(renderer.naturalSize(frame), QSizeF(8, 26));
    EXPECT_TRUE(LookProbe(renderer, frame).isBlank());
}

// A second renderer built the same way must draw the same image, and flipping isRunning must not
// change it.
TEST_F(SevenSegmentLookTest, SameFrameSameDrawingWhateverTheRunningFlag)
{
    auto frame = frameShowing(std::nullopt, true);
    frame.time = 754;
    frame.style.colonMode = ColonMode::Pulsing;
    const SevenSegmentRenderer renderer(std::nullopt, MulticolorPalette::sunset());
    const QImage first = LookProbe(renderer, frame, second(7)).image();
    EXPECT_EQ(LookProbe(SevenSegmentRenderer(std::nullopt, MulticolorPalette::sunset()), frame, second(7)).image(),
              first);
    frame.isRunning = !frame.isRunning;
    EXPECT_EQ(LookProbe(renderer, frame, second(7)).image(), first);
}

} // namespace
