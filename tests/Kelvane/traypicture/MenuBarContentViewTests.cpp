// SPDX-License-Identifier: GPL-3.0-or-later
// The tray picture, probed at pixels the layout decides: which half holds
// which row, the paused look, the update dot and the phase bars.
#include "Kelvane/traypicture/MenuBarContentView.h"

#include "Kelvane/animation/BuiltInAnimationFrames.h"

#include "support/BlobSizes.h"

#include <gtest/gtest.h>

namespace {

// One fixed instant passed as the time to every render, so two renders of the same content are
// drawn at the same moment.
const platform::Date now = platform::Date::fromSecondsSinceReferenceDate(0);

// A running timer with 754 of 1500 seconds left, which is 12 minutes 34 seconds. Each test copies
// it and changes only the fields it probes.
MenuBarContent amberClock(DisplayType type = DisplayType::DotMatrix)
{
    MenuBarContent content;
    content.displayType = type;
    content.mode = TimerMode::Running;
    content.duration = 1500;
    content.remaining = 754;
    content.color = DisplayColor::amber();
    return content;
}

// The amber dots count as lit only if all four bounds hold: alpha above 200, red above 160, green
// above 100 and blue below 90.
bool isLit(QColor pixel)
{
    return pixel.alpha() > 200 && pixel.red() > 160 && pixel.green() > 100 && pixel.blue() < 90;
}

// Lit pixels in the rows [top, bottom) of the image.
int litPixels(const QImage& image, int top, int bottom)
{
    int count = 0;
    // The row range is half-open, so passing y and y + 1 counts a single row, as several tests
    // below do.
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += isLit(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Each call starts from empty look states, so no result depends on pieces kept by an earlier
// render.
QImage cell(const MenuBarContent& content, int pixels)
{
    MenuBarLookStates states;
    return MenuBarContentView::renderCell(content, pixels, states, now);
}

TEST(MenuBarContentViewTest, ACellShowsMinutesOverSecondsInEveryLook)
{
    for (const DisplayType type : platform::allCases<DisplayType>()) {
        for (const int pixels : MenuBarContentView::cellSizes) {
            const QImage image = cell(amberClock(type), pixels);
            ASSERT_EQ(image.size(), QSize(pixels, pixels));
            // For a 44 px cell, half is 22. Rows 0 to 20 must hold the minutes, rows 23 to 43 the
            // seconds, and row 22 nothing. Row 21 is left unchecked.
            const int half = pixels / 2;
            EXPECT_GT(litPixels(image, 0, half - 1), 0) << int(type) << " " << pixels;
            EXPECT_GT(litPixels(image, half + 1, pixels), 0) << int(type) << " " << pixels;
            // The rows stand apart: the middle line holds no digit.
            EXPECT_EQ(litPixels(image, half, half + 1), 0) << int(type) << " " << pixels;
        }
    }
}

// The looks keep the still pieces they draw for the next second; a cell that
// scales its rows by anything but one factor for both sides makes them draw
// every piece afresh each second.
TEST(MenuBarContentViewTest, ACellKeepsItsLooksPiecesAtEverySize)
{
    for (const DisplayType type : platform::allCases<DisplayType>()) {
        for (const int pixels : {16, 20, 22, 24, 30, 32, 44, 48}) {
            MenuBarLookStates states;
            MenuBarContentView::renderCell(amberClock(type), pixels, states, now);
            // After a single render, each row's look state must already hold at least one kept
            // sprite.
            EXPECT_GT(states.top.sprites.size(), 0) << int(type) << " " << pixels;
            EXPECT_GT(states.bottom.sprites.size(), 0) << int(type) << " " << pixels;
        }
    }
}

TEST(MenuBarContentViewTest, ATextWithoutAColonIsFittedWhole)
{
    MenuBarContent content = amberClock();
    // Minimal shows no colon, so the text is not split into minutes over seconds.
    content.timeFormat = TimeFormat::Minimal; // "12"
    const QImage image = cell(content, 44);
    // Rows 20 to 23 of a 44 px cell straddle the middle line, which the two-row layout keeps
    // empty. Lit pixels there mean one row was drawn through the centre.
    EXPECT_GT(litPixels(image, 20, 24), 0) << "one row through the middle";
}

// Dots a fraction of a pixel apart land on pixels each its own way: some
// whole, some halved, some grey, and a small cell looks speckled. (In the
// smallest cells a step is too short for a dot, a gap and a rim.)
TEST(MenuBarContentViewTest, EveryDotOfACellIsDrawnAlike)
{
    const struct {
        TimeFormat format;
        int pixels;
    } cases[] = {
        {TimeFormat::Minimal, 22},
        {TimeFormat::Minimal, 44},
        {TimeFormat::Standard, 44},
    };
    for (const auto& c : cases) {
        MenuBarContent content = amberClock();
        content.timeFormat = c.format;
        // The assertion message reads the result of blobSizes as the distinct sizes of the lit
        // blobs. One size means every dot covers the same pattern of pixels.
        const auto sizes = platform::test::blobSizes(cell(content, c.pixels), isLit);
        EXPECT_EQ(sizes.size(), 1u) << int(c.format) << " at " << c.pixels << " px: dots of " << sizes.size()
                                    << " sizes";
    }
}

TEST(MenuBarContentViewTest, TheBackgroundFillsTheCellBehindTheDigits)
{
    const QImage image = cell(amberClock(), 44);
    // Pixel (22, 1) lies mid-width on the second row, away from the rounded corners and above the
    // digits, so it shows the background alone.
    EXPECT_EQ(image.pixelColor(22, 1), DisplayColor::amber().backgroundColor());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "rounded corners";
    MenuBarContent clear = amberClock();
    clear.color = DisplayColor::transparent();
    // The transparent colour draws no background, so the same pixel stays empty.
    EXPECT_EQ(cell(clear, 44).pixelColor(22, 1).alpha(), 0);
}

TEST(MenuBarContentViewTest, PausedIsHalfFadedAndGreyed)
{
    MenuBarContent paused = amberClock();
    paused.mode = TimerMode::Paused;
    const QImage running = cell(amberClock(), 44);
    const QImage faded = cell(paused, 44);
    // The strongest value is the highest alpha anywhere in the paused picture. The widest spread
    // is red minus blue, measured only where the running picture is lit, that is, on the dots.
    int strongest = 0;
    int widestSpread = 0;
    for (int y = 0; y < 44; ++y) {
        for (int x = 0; x < 44; ++x) {
            const QColor pixel = faded.pixelColor(x, y);
            strongest = std::max(strongest, pixel.alpha());
            if (isLit(running.pixelColor(x, y)))
                widestSpread = std::max(widestSpread, pixel.red() - pixel.blue());
        }
    }
    // Half faded means the most opaque pixel sits near 128 of 255.
    EXPECT_NEAR(strongest, 128, 2);
    // At 30 % saturation, the red-minus-blue spread must stay under 255 × 0.3 + 10 = 86.5, with 10
    // as a margin.
    EXPECT_LT(widestSpread, 255 * 0.3 + 10) << "amber keeps 30 % of its saturation";
}

TEST(MenuBarContentViewTest, UpdateDotAndPhaseBars)
{
    MenuBarContent content = amberClock();
    content.updateAvailable = true;
    content.primaryColor = Qt::white;
    // The four bars alternate green and blue, with index 1 as the active one, which is blue.
    content.phaseIndicators = PhaseIndicator::row({Qt::green, Qt::blue, Qt::green, Qt::blue}, 1);
    const QImage image = cell(content, 44);
    // The update dot is drawn in primaryColor near the top right corner, and (39, 4) lies inside
    // it.
    EXPECT_EQ(image.pixelColor(44 - 5, 4), QColor(Qt::white));

    // The bars run along the bottom; the active one is drawn fully.
    const int barRow = 44 - 2 - 2;
    // Integer division gives x = 132 / 8 = 16 and x = 220 / 8 = 27. With four bars across 44 px,
    // these fall in the second bar (active, blue) and the third (a green one still to come).
    const QColor active = image.pixelColor(44 * 3 / 8, barRow);
    const QColor future = image.pixelColor(44 * 5 / 8, barRow);
    EXPECT_EQ(active, QColor(Qt::blue));
    EXPECT_LT(future.green(), 0.25 * 255) << "a phase to come is faint";
}

TEST(MenuBarContentViewTest, TheCheckmarkFillsTheCell)
{
    MenuBarContent content = amberClock();
    content.mode = TimerMode::Completed;
    content.completionBehavior = CompletionBehavior::ShowCheckmark;
    const QImage image = cell(content, 44);
    // The bounds start inverted, so a picture with no lit row gives bottom − top = −45 and fails.
    int top = 44, bottom = -1;
    for (int y = 0; y < 44; ++y) {
        if (litPixels(image, y, y + 1) > 0) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    // The lit rows must span more than 22 of the 44 rows, that is, over half the cell's height.
    EXPECT_GT(bottom - top, 44 / 2);
}

TEST(MenuBarContentViewTest, TheCompletionAnimationIsItsOwnHeightAtEveryScale)
{
    for (const DisplayScale scale : {DisplayScale::Compact, DisplayScale::Regular, DisplayScale::Floating}) {
        MenuBarContent content = amberClock();
        content.scale = scale;
        content.mode = TimerMode::Completed;
        content.completionBehavior = CompletionBehavior::PlayAnimation;
        // The frame is 20 rows tall, yet at every scale the lit rows must number
        // trayAnimationHeight within one. So the frame's drawn height follows trayAnimationHeight,
        // not the frame or the scale.
        content.animationFrame = QImage(30, 20, QImage::Format_ARGB32_Premultiplied);
        content.animationFrame.fill(Qt::white);
        DisplayLookState state;
        // The natural-width picture is rendered at one pixel per point, so its rows are counted as
        // points.
        const QImage image = MenuBarContentView::renderNatural(content, state, now, 1);
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += litPixels(image, y, y + 1) > 0 ? 1 : 0;
        EXPECT_NEAR(rows, trayAnimationHeight, 1) << "scale " << int(scale) << ", frame " << image.height();
    }
}

TEST(MenuBarContentViewTest, TheSamePictureTwiceIsPixelEqual)
{
    MenuBarLookStates states;
    // Rendering twice with the same states must give equal images. The render returns one image
    // per entry of cellSizes.
    const auto first = MenuBarContentView::render(amberClock(), platform::StatusItem::Shape::SquareCell, states, now);
    const auto second = MenuBarContentView::render(amberClock(), platform::StatusItem::Shape::SquareCell, states, now);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), qsizetype(MenuBarContentView::cellSizes.size()));
}

// The rows' measurements are kept from one drawing to the next: a day of
// changes drawn with kept state must look as each change drawn afresh.
TEST(MenuBarContentViewTest, KeptMeasurementsDrawWhatAFreshDrawingDoes)
{
    // The helper copies the amber clock and applies one change. Each entry of the day therefore
    // differs from the start by that change alone.
    const auto with = [](auto change) {
        MenuBarContent content = amberClock();
        change(content);
        return content;
    };
    // The list covers one second less, under a minute (59), two hours (7200) and style, colour,
    // format, type and mode changes. It ends on the starting content again, so kept state must
    // also return cleanly after all of them.
    const MenuBarContent day[] = {
        amberClock(),
        with([](MenuBarContent& c) { c.remaining = 753; }),
        with([](MenuBarContent& c) { c.remaining = 59; }),
        with([](MenuBarContent& c) { c.remaining = 3600 * 2; }),
        with([](MenuBarContent& c) { c.showLeadingZero = true; }),
        with([](MenuBarContent& c) { c.style.dotWeight = DotWeight::Bold; }),
        with([](MenuBarContent& c) { c.style.dotShape = DotShape::Square; }),
        with([](MenuBarContent& c) { c.color = DisplayColor::classicWhite(); }),
        with([](MenuBarContent& c) { c.phaseTint = QColor(52, 199, 89); }),
        with([](MenuBarContent& c) { c.timeFormat = TimeFormat::Minimal; }),
        with([](MenuBarContent& c) { c.displayType = DisplayType::SmallAndBig; }),
        with([](MenuBarContent& c) { c.displayType = DisplayType::FlipClock; }),
        with([](MenuBarContent& c) { c.mode = TimerMode::Paused; }),
        amberClock(),
    };
    MenuBarLookStates kept;
    // Each step draws twice: once with the state carried over from every earlier step, once with
    // brand-new state. The two image lists must match exactly.
    for (std::size_t i = 0; i < std::size(day); ++i) {
        MenuBarLookStates fresh;
        const auto drawnKept = MenuBarContentView::render(day[i], platform::StatusItem::Shape::SquareCell, kept, now);
        const auto drawnFresh = MenuBarContentView::render(day[i], platform::StatusItem::Shape::SquareCell, fresh, now);
        EXPECT_EQ(drawnKept, drawnFresh) << "change " << i;
    }
}

TEST(MenuBarContentViewTest, TheStripIsTheNaturalWidthDisplay)
{
    DisplayLookState state;
    const MenuBarContent content = amberClock();
    // At two pixels per point, deviceIndependentSize halves the pixel size. The width may round to
    // whole pixels, but the height must match exactly.
    const QImage image = MenuBarContentView::renderNatural(content, state, now, 2);
    const QSizeF natural = MenuBarContentView::naturalSize(content);
    // Whole pixels at two per point.
    EXPECT_NEAR(image.deviceIndependentSize().width(), natural.width(), 0.5);
    EXPECT_EQ(image.deviceIndependentSize().height(), natural.height());
    // The amber clock leaves its scale unset, and its height must equal the Regular frame height
    // plus the padding above and below.
    EXPECT_EQ(natural.height(),
              MenuBarContentView::frameHeight(DisplayScale::Regular) + 2 * MenuBarContentView::verticalPadding);
    EXPECT_GT(natural.width(), 2 * natural.height());
}

} // namespace

namespace {

TEST(MenuBarContentViewTest, OnlyAMovingLookAsksToBeDrawnAgain)
{
    // The moves flag says whether, after a first render in the Strip shape, nextLookChange should
    // name a later time to draw again.
    const struct {
        const char* name;
        CompletionBehavior behavior;
        ColonMode colon;
        bool moves;
    } cases[] = {
        {"blinking zero", CompletionBehavior::BlinkDots, ColonMode::Always, true},
        {"frozen zero", CompletionBehavior::FreezeAtZero, ColonMode::Always, false},
        {"frozen zero, pulsing colon", CompletionBehavior::FreezeAtZero, ColonMode::Pulsing, true},
        {"check mark", CompletionBehavior::ShowCheckmark, ColonMode::Pulsing, false},
    };
    for (const auto& c : cases) {
        MenuBarContent content = amberClock();
        content.mode = TimerMode::Completed;
        content.completionBehavior = c.behavior;
        content.style.colonMode = c.colon;
        MenuBarLookStates states;
        const auto shape = platform::StatusItem::Shape::Strip;
        // The first render fills the states. nextLookChange then reads them together with the
        // content to say when the picture would next differ.
        MenuBarContentView::render(content, shape, states, now);
        EXPECT_EQ(MenuBarContentView::nextLookChange(content, shape, states, now).has_value(), c.moves) << c.name;
    }
}

} // namespace

namespace {

// A tick needs drawing only when what the picture shows changes; the picture
// drawn is the judge.
TEST(MenuBarContentViewTest, ThePictureIsTheSameExactlyWhenWhatItShowsIs)
{
    // The helper copies the amber clock and applies one change, giving the picture a tick may lead
    // to.
    const auto changed = [](const std::function<void(MenuBarContent&)>& change) {
        MenuBarContent content = amberClock();
        change(content);
        return content;
    };
    const struct {
        const char* name;
        MenuBarContent after;
        bool same;
    } cases[] = {
        {"a second with seconds shown", changed([](MenuBarContent& c) { c.remaining = 752.5; }), false},
        {"a fraction of the same second", changed([](MenuBarContent& c) { c.remaining = 753.2; }), true},
        {"a second without seconds shown", changed([](MenuBarContent& c) {
             c.timeFormat = TimeFormat::Minimal;
             c.remaining = 750;
         }),
         true},
        {"the mode", changed([](MenuBarContent& c) { c.mode = TimerMode::Paused; }), false},
        {"the colour", changed([](MenuBarContent& c) { c.color = DisplayColor::classicWhite(); }), false},
        {"the icon form's second", changed([](MenuBarContent& c) {
             c.displayMode = MenuBarDisplayMode::Compact;
             c.remaining = 700;
         }),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBarContent before = amberClock();
        // Every case starts at 753.5 s. 753.2 stays in the same second, and 752.5 does not. For
        // Minimal, 750 and 753.5 are both 12 minutes. The before side takes the Minimal or Compact
        // form when the case does, so only the other changes differ.
        before.remaining = 753.5;
        if (c.after.timeFormat == TimeFormat::Minimal)
            before.timeFormat = TimeFormat::Minimal;
        if (c.after.displayMode == MenuBarDisplayMode::Compact)
            before.displayMode = MenuBarDisplayMode::Compact;
        // samePicture answers without drawing. Where it says same, the two renders with fresh
        // states must match pixel for pixel, so a skipped redraw hides no change.
        EXPECT_EQ(MenuBarContentView::samePicture(before, c.after, now), c.same);
        if (c.same) {
            MenuBarLookStates a;
            MenuBarLookStates b;
            const auto shape = platform::StatusItem::Shape::SquareCell;
            EXPECT_EQ(MenuBarContentView::render(before, shape, a, now),
                      MenuBarContentView::render(c.after, shape, b, now));
        }
    }
}

// A flip in a tray cell is drawn at its start and at its end: what a flap a
// few pixels tall can show, not one picture per display frame.
TEST(MenuBarContentViewTest, AFlipInACellIsDrawnAtItsStartAndItsEnd)
{
    MenuBarContent content = amberClock(DisplayType::FlipClock);
    // The flip duration in seconds for the style's flip speed, against which the scheduled end is
    // checked.
    const double flip = timercore::duration(content.style.flipSpeed);
    const auto shape = platform::StatusItem::Shape::SquareCell;
    MenuBarLookStates states;
    MenuBarContentView::render(content, shape, states, now);
    // After the first render at the fixed instant, nothing is moving, so no further drawing is
    // scheduled.
    EXPECT_FALSE(MenuBarContentView::nextLookChange(content, shape, states, now));

    // One second later the seconds change from 754 to 753, which starts a flip in the flip-clock
    // look.
    content.remaining = 753;
    platform::Date at = now + 1;
    std::vector<double> frames;
    std::vector<QList<QImage>> pictures{MenuBarContentView::render(content, shape, states, at)};
    // The loop follows each scheduled change until none remains. The assert stops it after ten so
    // a flip that never ends cannot hang the test.
    while (const auto next = MenuBarContentView::nextLookChange(content, shape, states, at)) {
        ASSERT_LT(frames.size(), 10u) << "the flip never ends";
        at = *next;
        frames.push_back(at.secondsSince(now + 1));
        pictures.push_back(MenuBarContentView::render(content, shape, states, at));
    }
    // Exactly one further picture must come, one flip duration after the start. The picture at the
    // start and the one at the end must differ.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(frames[0], flip, 1e-9);
    EXPECT_NE(pictures[0], pictures[1]);
}

} // namespace
