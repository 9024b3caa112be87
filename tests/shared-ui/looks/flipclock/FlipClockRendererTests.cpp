// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/flipclock/FlipClockGeometry.h"
#include "shared-ui/looks/flipclock/FlipClockRenderer.h"

#include "LookProbe.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace FlipClock;
using platform::Date;

namespace {

// This tint differs from both navy colours, so a pixel near it can only come from the tint.
const QColor tint(255, 90, 79);
// Opaque cards, so the halves' shades and the split between them can be read.
const DisplayColor navy(u"navy"_s, u"Navy"_s, {1.0, 0.75, 0.0, 1}, {0.1, 0.1, 0.3, 1});

// Turns seconds since the reference date into a Date.
Date at(double seconds)
{
    return Date::fromSecondsSinceReferenceDate(seconds);
}

// The helpers compute probe points from the same geometry functions the renderer is expected to
// use, so they land on known parts of a card.
class FlipClockLookTest : public ::testing::Test {
protected:
    // Every frame is Regular and navy with the colon always shown. With no override text, the
    // frame shows its time, formatted with the colon as the third card.
    static DisplayFrame frameShowing(std::optional<QString> text, double time = 1500)
    {
        DisplayFrame frame;
        frame.time = time;
        frame.color = navy;
        frame.scale = DisplayScale::Regular;
        frame.style.colonMode = ColonMode::Always;
        frame.displayOverride = std::move(text);
        return frame;
    }

    // Cards are placed from the frame's own text and scale, so a card index refers to the card the
    // probe sees.
    static Card cardAt(const DisplayFrame& frame, std::size_t index)
    {
        const QString text = frame.text();
        return placeCards(dotmatrix::splitCharacters(text), Metrics::of(frame.scale)).at(index);
    }

    // A point of the card's upper half outside every glyph cell: its corner.
    static QPointF upperCorner(const Card& card) { return card.rect.topLeft() + QPointF(0.5, 0.5); }
    // This uses Regular metrics directly, which is correct only because every fixture frame is
    // Regular. It returns the lower half's bottom-left corner, moved half a point inward.
    static QPointF lowerCorner(const Card& card)
    {
        const QRectF lower = lowerHalf(card.rect, Metrics::of(DisplayScale::Regular));
        return lower.bottomLeft() + QPointF(0.5, -0.5);
    }
    // The middle of the 8's top bar, on the upper half.
    static QPointF topBar(const Card& card)
    {
        // It works in the 8's cell grid on the upper face: halfway across the glyph's columns and
        // half a cell down into its top row.
        const Metrics m = Metrics::of(DisplayScale::Regular);
        const BlockFont::Glyph eight = BlockFont::glyph(u"8");
        const FaceCells cells = faceCells(upperFace(card.rect, m), eight);
        return cells.origin + QPointF(BlockFont::columnCount * cells.cell / 2, cells.cell / 2);
    }

    // Darkens the navy background by the factor (1 − shade). Upper halves are expected at 0.08 and
    // lower halves at 0.15.
    static QColor shaded(qreal shade)
    {
        const QColor background = navy.backgroundColor();
        return QColor::fromRgbF(static_cast<float>(background.redF() * (1 - shade)),
                                static_cast<float>(background.greenF() * (1 - shade)),
                                static_cast<float>(background.blueF() * (1 - shade)));
    }
};

// An 8 card shows the upper shade at its top corner, the lower shade at its bottom corner, ink on
// its top bar and a see-through split.
TEST_F(FlipClockLookTest, CardsShowShadedHalvesTheInkAndTheOpenSplit)
{
    const auto frame = frameShowing(u"8"_s);
    const LookProbe probe(FlipClockRenderer(), frame);
    const Card card = cardAt(frame, 0);
    EXPECT_TRUE(nearColor(probe.at(upperCorner(card)), shaded(0.08)));
    EXPECT_TRUE(nearColor(probe.at(lowerCorner(card)), shaded(0.15)));
    EXPECT_TRUE(nearColor(probe.at(topBar(card)), navy.dotColor()));
    const Metrics m = Metrics::of(frame.scale);
    // The point sits one point in from the card's left edge and in the middle of the split. With
    // Regular metrics the halves are 9 high and the split 0.5, so it is 9.25 below the card's top.
    const QPointF split(card.rect.left() + 1, card.rect.top() + m.halfHeight() + Metrics::split / 2);
    EXPECT_EQ(probe.at(split).alpha(), 0) << "the split shows what lies behind";
}

// In "8:8" card 0 is a digit and card 1 the colon. The tint colours the digit's bar and the
// colon's dot, while the card face keeps its 0.08 shade.
TEST_F(FlipClockLookTest, TheTintReplacesTheInkButNeverTheCard)
{
    const auto frame = frameShowing(u"8:8"_s);
    const LookProbe probe(FlipClockRenderer(tint), frame);
    const Metrics m = Metrics::of(frame.scale);
    EXPECT_TRUE(nearColor(probe.at(topBar(cardAt(frame, 0))), tint));
    EXPECT_TRUE(nearColor(probe.at(upperColonDot(cardAt(frame, 1).rect, m).center()), tint));
    EXPECT_TRUE(nearColor(probe.at(upperCorner(cardAt(frame, 0))), shaded(0.08)));
}

// "a" has no glyph, so its card keeps the 8's size. Where the 8 would have ink, it shows the plain
// upper shade.
TEST_F(FlipClockLookTest, ACharacterWithoutAGlyphGivesABlankCardOfTheSameSize)
{
    const FlipClockRenderer renderer;
    EXPECT_EQ(renderer.naturalSize(frameShowing(u"a"_s)), renderer.naturalSize(frameShowing(u"8"_s)));
    const auto frame = frameShowing(u"a"_s);
    const LookProbe probe(renderer, frame);
    EXPECT_TRUE(nearColor(probe.at(topBar(cardAt(frame, 0))), shaded(0.08)));
}

// Contextual mode hides the colon at 59 s and shows it at 60 s. A blink at 60 s hides everything.
// In every case the image keeps the size of an ordinary time frame.
TEST_F(FlipClockLookTest, ContextualColonHidesBelowAMinuteAndBlinkHidesEverything)
{
    const struct {
        double time;
        bool blink;
        bool colonShown;
        bool anythingShown;
    } cases[] = {
        {59, false, false, true},
        {60, false, true, true},
        {60, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " s" << (c.blink ? ", blinking" : ""));
        auto frame = frameShowing(std::nullopt, c.time);
        frame.style.colonMode = ColonMode::Contextual;
        frame.blinkDisplay = c.blink;
        const LookProbe probe(FlipClockRenderer(), frame);
        const Metrics m = Metrics::of(frame.scale);
        EXPECT_EQ(probe.at(upperColonDot(cardAt(frame, 2).rect, m).center()).alpha() > 0, c.colonShown);
        EXPECT_EQ(!probe.isBlank(), c.anythingShown);
        EXPECT_EQ(probe.image().size(), LookProbe(FlipClockRenderer(), frameShowing(std::nullopt)).image().size());
    }
}

// The flip is checked at a cell that only the old 8 lights, in the lower half, which stays flat
// while the flap turns.
TEST_F(FlipClockLookTest, AFlipDrawsTheOldDigitFoldingAwayUntilItEnds)
{
    const FlipClockRenderer renderer;
    const auto eight = frameShowing(u"8"_s);
    const auto one = frameShowing(u"1"_s);
    const Metrics m = Metrics::of(one.scale);
    const Card card = cardAt(one, 0);

    // A cell of the lower half that the 8 lights and the 1 does not.
    const BlockFont::Glyph eightGlyph = BlockFont::glyph(u"8");
    const BlockFont::Glyph oneGlyph = BlockFont::glyph(u"1");
    const FaceCells cells = faceCells(lowerFace(card.rect, m), eightGlyph);
    std::optional<QPointF> oldOnly;
    // Rows are scanned from the bottom upward and stop above the middle, so the cell found lies in
    // the lower half. The first cell lit in the 8 but not in the 1 is taken.
    for (int row = BlockFont::rowCount - 1; !oldOnly && row > BlockFont::rowCount / 2 + 1; --row) {
        for (int column = 0; column < BlockFont::columnCount; ++column) {
            const auto r = static_cast<std::size_t>(row);
            const auto c = static_cast<std::size_t>(column);
            if (eightGlyph[r][c] && !oneGlyph[r][c]) {
                // This is the centre of that cell, in the lower face's cell grid.
                oldOnly = cells.origin + QPointF((column + 0.5) * cells.cell, (row + 0.5) * cells.cell);
                break;
            }
        }
    }
    ASSERT_TRUE(oldOnly);

    DisplayLookState state;
    // The state last saw the 8, at 10 s; the renders below show the 1. The expectations take the
    // flip to run from 11 s to 11.3 s, the 0.3 s normal duration of the motion tests.
    renderer.advance(state, eight, at(10));
    const auto seen = [&](double second) {
        const QImage image = renderer.renderImage(one, state, at(second), LookProbe::pixelsPerPoint);
        // The point is scaled to pixels and truncated to a whole pixel index.
        const QPointF pixel = *oldOnly * LookProbe::pixelsPerPoint;
        return image.pixelColor(static_cast<int>(pixel.x()), static_cast<int>(pixel.y()));
    };
    EXPECT_TRUE(nearColor(seen(11), navy.dotColor())) << "the 8's lower half lies flat as the flip starts";
    // While the flip runs, the renderer asks for another frame; once it has ended, there is none
    // to ask for.
    EXPECT_TRUE(renderer.nextLookChange(one, state, at(11)));
    EXPECT_TRUE(nearColor(seen(11.3), shaded(0.15))) << "and is gone when it ends";
    EXPECT_FALSE(renderer.nextLookChange(one, state, at(11.3)));
}

} // namespace
