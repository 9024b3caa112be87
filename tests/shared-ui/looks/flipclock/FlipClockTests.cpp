// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/flipclock/FlipCardMotion.h"
#include "shared-ui/looks/flipclock/FlipClockGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

using namespace FlipClock;
using platform::Date;

namespace {

// Turns seconds since the reference date into a Date.
Date at(double seconds)
{
    return Date::fromSecondsSinceReferenceDate(seconds);
}

// Metrics scale linearly with the class: Compact is 0.75 × Regular and Floating 4 × Regular, so a
// card width of 12 becomes 9 and 48. In every class the colon is half a card wide and a card is
// 1.5 times as tall as it is wide.
TEST(FlipClockGeometry, MetricsFollowTheSizeClass)
{
    const struct {
        DisplayScale scale;
        Metrics expected;
    } cases[] = {
        {DisplayScale::Compact, {9, 13.5, 4.5, 1.6875, 1.6875, 0.5625}},
        {DisplayScale::Regular, {12, 18, 6, 2.25, 2.25, 0.75}},
        {DisplayScale::Floating, {48, 72, 24, 9, 9, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::rawValueView(c.scale));
        const Metrics m = Metrics::of(c.scale);
        EXPECT_DOUBLE_EQ(m.cardWidth, c.expected.cardWidth);
        EXPECT_DOUBLE_EQ(m.cardHeight, c.expected.cardHeight);
        EXPECT_DOUBLE_EQ(m.colonWidth, c.expected.colonWidth);
        EXPECT_DOUBLE_EQ(m.colonDotSide, c.expected.colonDotSide);
        EXPECT_DOUBLE_EQ(m.horizontalPadding, c.expected.horizontalPadding);
        EXPECT_DOUBLE_EQ(m.verticalPadding, c.expected.verticalPadding);
    }
}

// The five cards of "25:00" touch with no gaps, each starting where the one before ends, and all
// sit at the top padding. Their height, 18.5, is the 18-point card plus the 0.5 split.
TEST(FlipClockGeometry, CardsTouchAndTheColonIsHalfACard)
{
    const Metrics m = Metrics::of(DisplayScale::Regular);
    const QString text = u"25:00"_s;
    const auto cards = placeCards(dotmatrix::splitCharacters(text), m);
    ASSERT_EQ(cards.size(), 5u);
    qreal x = m.horizontalPadding;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i].kind, i == 2 ? CardKind::Colon : CardKind::Digit);
        EXPECT_DOUBLE_EQ(cards[i].rect.left(), x);
        EXPECT_DOUBLE_EQ(cards[i].rect.top(), m.verticalPadding);
        EXPECT_DOUBLE_EQ(cards[i].rect.height(), 18.5);
        x = cards[i].rect.right();
    }
    EXPECT_DOUBLE_EQ(cards[2].rect.width(), cards[0].rect.width() / 2);
    // The width is four 12-point digits, a 6-point colon and two 2.25 paddings, which is 58.5. The
    // height is 18.5 + 2 × 0.75 = 20.
    EXPECT_EQ(naturalSize(dotmatrix::splitCharacters(text), m), QSizeF(4 * 12 + 6 + 2 * 2.25, 18.5 + 2 * 0.75));
    // An empty row keeps only its padding.
    EXPECT_EQ(naturalSize(dotmatrix::splitCharacters(u""), m), QSizeF(4.5, 1.5));
}

// Each half is 9 high with a 0.5 gap between them: the upper half runs from y 1 to 10 and the
// lower half from 10.5 to 19.5. Each face is a full 18-point glyph area: the upper one is anchored
// at the top, the lower one ends at the bottom.
TEST(FlipClockGeometry, HalvesLeaveTheSplitOpenAndFacesCoverTheWholeCard)
{
    const Metrics m = Metrics::of(DisplayScale::Regular);
    const QRectF card(10, 1, 12, 18.5);
    EXPECT_EQ(upperHalf(card, m), QRectF(10, 1, 12, 9));
    EXPECT_EQ(lowerHalf(card, m), QRectF(10, 10.5, 12, 9));
    EXPECT_EQ(upperFace(card, m), QRectF(10, 1, 12, 18));
    EXPECT_EQ(lowerFace(card, m), QRectF(10, 1.5, 12, 18));
    // The colon's dots sit a little inside the middles of their halves.
    EXPECT_EQ(upperColonDot(card, m).center(), QPointF(16, 5.5 + 0.08 * 18));
    // The lower dot mirrors the upper one: the lower half's middle, 10.5 + 4.5 = 15, moved 1.44 up
    // toward the split. Dots are colonDotSide, 2.25, wide.
    EXPECT_EQ(lowerColonDot(card, m).center(), QPointF(16, 15 - 0.08 * 18));
    EXPECT_DOUBLE_EQ(upperColonDot(card, m).width(), 2.25);
}

// The cell is the largest that fits the glyph plus one spare cell on each side, in both
// directions. The glyph is then centred, so the margin is at least one cell; a missing glyph gives
// a cell of 0.
TEST(FlipClockGeometry, FaceCellsLeaveAMarginAndCentreTheGlyph)
{
    const BlockFont::Glyph eight = BlockFont::glyph(u"8");
    ASSERT_FALSE(eight.empty());
    const auto rows = static_cast<qreal>(eight.size());
    const auto columns = static_cast<qreal>(eight.front().size());
    const QRectF face(0, 0, 12, 18);
    const FaceCells cells = faceCells(face, eight);
    EXPECT_DOUBLE_EQ(cells.cell, std::min(12 / (columns + 2), 18 / (rows + 2)));
    EXPECT_DOUBLE_EQ(cells.origin.x(), (12 - columns * cells.cell) / 2);
    EXPECT_DOUBLE_EQ(cells.origin.y(), (18 - rows * cells.cell) / 2);
    EXPECT_GE(cells.origin.x(), cells.cell);
    EXPECT_GE(cells.origin.y(), cells.cell);
    // A character with no glyph gives no cells.
    EXPECT_EQ(faceCells(face, BlockFont::glyph(u"a")).cell, 0);
}

// At progress 0 the far edge does not move, and the hinge edge stays fixed throughout. At progress
// 1 the far edge ends within a point below the hinge, never on it, so the flap is never drawn
// edge-on.
TEST(FlipClockGeometry, TheFlapTurnsOnItsHingeAndNeverStandsEdgeOn)
{
    const QRectF half(0, 10, 12, 9);
    const QPointF hingeLeft = half.topLeft();
    const QPointF farEdge = half.bottomLeft();
    // Flat at the start: nothing moves.
    EXPECT_EQ(flapTransform(half, 0).map(farEdge), farEdge);
    for (const qreal progress : {0.25, 0.5, 1.0}) {
        const QTransform turn = flapTransform(half, progress);
        EXPECT_NEAR(turn.map(hingeLeft).y(), hingeLeft.y(), 1e-4) << "the hinge stays put at " << progress;
    }
    // At the end the far edge has come up to just below the hinge, not over it.
    const qreal farEnd = flapTransform(half, 1).map(farEdge).y();
    EXPECT_GT(farEnd, half.top());
    EXPECT_LT(farEnd, half.top() + 1);
    // Out-of-range progress is held to the flip's ends.
    EXPECT_EQ(flapTransform(half, -1), flapTransform(half, 0));
    EXPECT_EQ(flapTransform(half, 7), flapTransform(half, 1));
    EXPECT_EQ(flapTransform(half, std::numeric_limits<qreal>::quiet_NaN()), flapTransform(half, 1));
    EXPECT_TRUE(flapTransform(QRectF(), 0.5).isIdentity());
}

// Elapsed time over duration is clamped to [0, 1] and eased. Halfway (0.15 of 0.3) gives 0.5, zero
// duration gives 1 at once, and a NaN elapsed time counts as finished.
TEST(FlipCardMotion, EasedProgressRunsFromZeroToOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double elapsed;
        double duration;
        qreal expected;
    } cases[] = {
        {-1, 0.3, 0}, {0, 0.3, 0}, {0.15, 0.3, 0.5}, {0.3, 0.3, 1}, {5, 0.3, 1}, {0.1, 0, 1}, {nan, 0.3, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FlipCardMotion::easedProgress(c.elapsed, c.duration), c.expected, 1e-3)
            << c.elapsed << " of " << c.duration;
    // Ease in: the first tenth of the time covers much less than a tenth of the way.
    EXPECT_LT(FlipCardMotion::easedProgress(0.03, 0.3), 0.05);
}

// The fixture keeps one FlipCardsState across show calls, the way the renderer keeps it between
// frames.
class FlipMotionTest : public ::testing::Test {
protected:
    void show(const QString& text, double second, FlipSpeed speed = FlipSpeed::Normal)
    {
        FlipCardMotion::update(state, dotmatrix::splitCharacters(text), speed, at(second));
    }

    // A card is mid-flip exactly when it still has a previous character.
    std::vector<bool> flipping() const
    {
        std::vector<bool> result;
        for (const auto& card : state.cards)
            result.push_back(card.previousCharacter.has_value());
        return result;
    }

    FlipCardsState state;
};

// The first showing has no previous characters, so nothing flips and no frame is requested.
TEST_F(FlipMotionTest, FirstShownCardsDoNotFlip)
{
    show(u"10:00"_s, 100);
    EXPECT_EQ(flipping(), std::vector<bool>(5, false));
    EXPECT_FALSE(FlipCardMotion::nextFrame(state, FlipSpeed::Normal, at(100)));
}

// "10:00" to "09:59" changes every digit position, so the four digit cards flip from 101 s with
// progress 0. The colon is unchanged and stays put.
TEST_F(FlipMotionTest, CardsMatchedByPositionFlipTogetherWhileTheColonStays)
{
    show(u"10:00"_s, 100);
    show(u"09:59"_s, 101);
    EXPECT_EQ(flipping(), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(state.cards[0].previousCharacter, u"1"_s);
    EXPECT_EQ(state.cards[0].character, u"0"_s);
    EXPECT_EQ(state.cards[0].flipProgress, 0.0);
    // Halfway through, the flip asks for the next frame; after its end it is gone.
    show(u"09:59"_s, 101.15);
    EXPECT_NEAR(state.cards[0].flipProgress, 0.5, 1e-3);
    // Mid-flip, the next frame is one frameInterval after now.
    EXPECT_EQ(FlipCardMotion::nextFrame(state, FlipSpeed::Normal, at(101.15)),
              at(101.15) + FlipCardMotion::frameInterval);
    // The last frame falls on the flip's end and ends it, however 101.3 - 101 rounds.
    const auto last = FlipCardMotion::nextFrame(state, FlipSpeed::Normal, at(101.29));
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, at(101) + 0.3);
    FlipCardMotion::update(state, dotmatrix::splitCharacters(u"09:59"), FlipSpeed::Normal, *last);
    EXPECT_EQ(flipping(), std::vector<bool>(5, false));
    EXPECT_FALSE(FlipCardMotion::nextFrame(state, FlipSpeed::Normal, *last));
}

// At fast speed the flip lasts 0.15 s: it starts at 11 s, the frame asked for at 11.14 s is pinned
// to 11.15 s, and updating there ends it.
TEST_F(FlipMotionTest, TheLastFrameLandsOnTheFlipsEnd)
{
    show(u"5"_s, 10, FlipSpeed::Fast);
    show(u"4"_s, 11, FlipSpeed::Fast);
    ASSERT_TRUE(state.cards[0].previousCharacter);
    EXPECT_EQ(FlipCardMotion::nextFrame(state, FlipSpeed::Fast, at(11.14)), at(11.15));
    show(u"4"_s, 11.15, FlipSpeed::Fast);
    EXPECT_FALSE(state.cards[0].previousCharacter);
}

// The second change, at 11.1 s, restarts the flip from "2", the character then shown, not from the
// "3" where the first flip began. Progress is reset to 0.
TEST_F(FlipMotionTest, AChangeDuringAFlipStartsItAgainFromTheDigitThenShown)
{
    show(u"3"_s, 10);
    show(u"2"_s, 11);
    show(u"1"_s, 11.1);
    EXPECT_EQ(state.cards[0].previousCharacter, u"2"_s);
    EXPECT_EQ(state.cards[0].flipStartedAt, at(11.1));
    EXPECT_EQ(state.cards[0].flipProgress, 0.0);
}

// Rows of different lengths are matched by position, and a card flips only if a digit stays a
// digit and changes. Going between one centred card and a row flips nothing. In "5:00" to "15:00"
// only position 0 ('5' to '1') flips. In "1:2" to "12:" position 0 is unchanged and the other two
// change kind.
TEST_F(FlipMotionTest, OnlyADigitChangingInPlaceFlips)
{
    const struct {
        QString before;
        QString after;
        std::vector<bool> flips;
        const char* why;
    } cases[] = {
        {u"10"_s, u"9"_s, {false}, "two cards become one centred card"},
        {u"9"_s, u"10"_s, {false, false}, "one centred card becomes a row"},
        {u"5:00"_s, u"15:00"_s, {true, false, false, false, false}, "the row grows: matched by position"},
        {u"1:2"_s, u"12:"_s, {false, false, false}, "a colon and a digit trade places"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Resetting the state makes each case's first text a first showing.
        state = {};
        show(c.before, 10);
        show(c.after, 11);
        EXPECT_EQ(flipping(), c.flips);
    }
}

// An infinite clock time ends the flip at once with progress 1, rather than leaving it stuck.
TEST_F(FlipMotionTest, AClockThatIsNotFiniteEndsTheFlip)
{
    show(u"2"_s, 10);
    show(u"1"_s, 11);
    show(u"1"_s, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(state.cards[0].previousCharacter);
    EXPECT_EQ(state.cards[0].flipProgress, 1.0);
}

} // namespace
