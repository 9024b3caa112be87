// SPDX-License-Identifier: GPL-3.0-or-later
// A later day: a custom timer of two one-minute phases made in the editor,
// started from the popover and stopped from its stop bar, all with the
// pointer and the keyboard.
#include "CustomTimerSpots.h"
#include "UserDayFixture.h"

#include "Kelvane/popover/PopoverFrame.h"

#include "TimerCoreKit/color/CustomTimerPalette.h"
#include "TimerCoreKit/json/UuidText.h"

namespace userday {

namespace {

// The name typed into the editor; the saved timer's row and the stop bar are both laid out from
// stored data that holds it.
const QString timerName = QStringLiteral("Stretch");

// Whether the two pictures differ inside `area`.
bool differsIn(const QImage& before, const QImage& after, const QRect& area)
{
    // A null capture never counts as a difference, so a failed screenshot cannot pass as a change
    // in the field or row.
    return !before.isNull() && !after.isNull() && before.copy(area) != after.copy(area);
}

// Whether every pixel of `image` has the one colour.
bool isPlain(const QImage& image)
{
    // Every pixel is compared with the top-left one; an image with no pixels skips the loops and
    // counts as plain.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
        }
    }
    return true;
}

} // namespace

// The three steps share m_popover and m_emptyPopover, so they only work in the order the test runs
// them: make the timer, start it, stop it.
class UserDayCustomTimer : public UserDay {
protected:
    // The stored custom timers, decoded as the program decodes them.
    QList<CustomTimer> storedTimers() const
    {
        const auto store = platform::UserDefaults::openFile(m_desktop->storePath());
        // A store that cannot be opened, or is not shared, gives an empty list, which the Save
        // step's wait reads as "nothing stored yet" and keeps clicking.
        if (!store || !store->isShared())
            return {};
        return CustomTimerStore(*store).timers();
    }

    // The raw stored bytes, handed to the popover layout so that it lays out the same list the
    // program shows; empty when there is no store or no value.
    QByteArray storedTimerData() const
    {
        const auto store = platform::UserDefaults::openFile(m_desktop->storePath());
        return store ? store->data(SharedDefaultsKeys::customTimers).value_or(QByteArray()) : QByteArray();
    }

    QImage captureWindow(const QString& window, const QString& name) const
    {
        // Each capture is also written as `<name>.png` to the screenshot folder, so a step name
        // that is used again overwrites its file.
        return m_screen->capture(window, QStringLiteral(USERDAY_SCREENSHOT_DIR "/%1.png").arg(name));
    }

    // Clicks `control` of `window` (at `origin`) until `done`.
    bool clickUntil(const QString& window, QPoint origin, const QRect& control, const std::function<bool()>& done)
    {
        // `control` is relative to the window, so the window's top-left is added: origin (100,50)
        // and control (10,20,40x20), whose centre is (29,29), give a click at (129,79).
        return m_screen->clickUntil(origin + control.center(), done, 5s, window);
    }

    // Clicks into the field, replaces its text with `text` and leaves it with
    // Tab, as a user does; typed again when the field shows no change.
    bool typeInto(const QString& window, QPoint origin, const QRect& field, const QString& text, const QString& step)
    {
        // At most two tries; each takes a fresh "before" picture, so the second try is judged
        // against the field as the first one left it.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QImage before = captureWindow(window, step + QStringLiteral("-before"));
            // Ctrl+A selects the field's text so that typing replaces it. Any xdotool run that
            // fails ends the helper with false at once, without the second try.
            if (!m_screen->click(QRect(origin + field.center(), QSize(1, 1)), 1)
                || !xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")})
                || !xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text})
                || !xdotool({QStringLiteral("key"), QStringLiteral("Tab")}))
                return false;
            // Success is judged only from pixels: within 3 s, the field's area in a new capture
            // must differ from the picture taken before the click.
            if (waitUntil([&] { return differsIn(before, captureWindow(window, step), field); }, 3s))
                return true;
        }
        return false;
    }

    // Whether a row near the bottom of the tray picture is a bar of
    // `color` on its left half and something else on its right: the first of
    // two phases active.
    static bool showsFirstOfTwoPhases(const QImage& tray, const QColor& color)
    {
        // A pixel is near when its channel differences add up to less than 60: colour (200,100,50)
        // against pixel (210,90,60) gives 10+10+10 = 30, so it is near.
        const auto near = [&](QPoint at) {
            const QColor pixel = tray.pixelColor(at);
            return std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green())
                + std::abs(pixel.blue() - color.blue())
                < 60;
        };
        const int width = tray.width();
        const auto count = [&](int from, int to, int y) {
            int found = 0;
            for (int x = from; x < to; ++x)
                found += near({x, y}) ? 1 : 0;
            return found;
        };
        // The middles of the two halves, clear of the bars' rounded ends.
        const int margin = width / 8;
        // Only the bottom quarter of rows is searched. For a 22-pixel-wide icon, margin is 2:
        // columns 2–8 (7 pixels, which is 11−4) must all be near, and columns 13–19 must have
        // none.
        for (int y = tray.height() * 3 / 4; y < tray.height(); ++y) {
            if (count(margin, width / 2 - margin, y) == width / 2 - 2 * margin
                && count(width / 2 + margin, width - margin, y) == 0)
                return true;
        }
        return false;
    }

    // The steps of the one test, with their ASSERTs ending only the step that fails; the test
    // stops the run after such a failure.
    void makeTwoPhaseTimerInTheEditor();
    void startItFromThePopover();
    void stopItFromTheStopBar();

    // Set by the editor step and reused by the later steps; m_emptyPopover is the popover before
    // any custom timer, the reference for the row check.
    QString m_popover;
    QImage m_emptyPopover;
};

void UserDayCustomTimer::makeTwoPhaseTimerInTheEditor()
{
    ASSERT_TRUE(m_screen->click(m_iconArea, 1));
    // The popover is told apart from the program's other windows only by its width.
    m_popover = waitForWindowOfWidth(PopoverFrame::frameWidth);
    ASSERT_FALSE(m_popover.isEmpty()) << "a left click opened no popover; " << describeWindows();
    // The settled geometry's top-left is the origin that every laid-out spot is added to.
    const auto popover = m_screen->waitForStill(m_popover);
    ASSERT_TRUE(popover) << "the popover does not settle";
    shoot(QStringLiteral("editor-01-popover"));
    m_emptyPopover = captureWindow(m_popover, QStringLiteral("editor-01-popover-window"));

    // Laid out with no stored timers, as the popover is before Save.
    const CustomTimerPopoverSpots empty = customTimerSpotsOfAPopover({}, timerName, false);
    ASSERT_FALSE(empty.addTimer.isEmpty()) << "no + for custom timers in the popover";
    const EditorSpots spots = spotsOfANewTimerEditor();
    ASSERT_EQ(spots.phaseMinutes.size(), 2) << "a new timer has not two phases";
    QString editor;
    // Each check after a click takes one look (timeout 0s) and stores the window it finds in
    // `editor`; clickUntil repeats the click until one is found.
    ASSERT_TRUE(clickUntil(m_popover, popover->topLeft(), empty.addTimer,
                           [&] { return !(editor = waitForWindowOfWidth(spots.window.width(), 0s)).isEmpty(); }))
        << "the + opened no editor; " << describeWindows();
    const auto sheet = m_screen->waitForStill(editor);
    ASSERT_TRUE(sheet) << "the editor does not settle";
    EXPECT_FALSE(m_screen->state(m_popover)->viewable) << "the popover stayed open over the editor";
    // Keys go to the editor only once the window manager has given it the focus.
    ASSERT_TRUE(m_screen->waitForFocus(editor)) << "the editor did not get the keyboard focus";
    shoot(QStringLiteral("editor-02-new-timer"));

    ASSERT_TRUE(typeInto(editor, sheet->topLeft(), spots.name, timerName, QStringLiteral("editor-03-name")))
        << "the name field shows no typed name";
    for (int phase = 0; phase < 2; ++phase) {
        // Each phase gets one minute, which the store keeps as 60 seconds.
        ASSERT_TRUE(typeInto(editor, sheet->topLeft(), spots.phaseMinutes[phase], QStringLiteral("1"),
                             QStringLiteral("editor-04-phase-%1").arg(phase + 1)))
            << "the minutes of phase " << phase + 1 << " show no typed length";
    }
    ASSERT_TRUE(
        typeInto(editor, sheet->topLeft(), spots.rounds, QStringLiteral("1"), QStringLiteral("editor-05-rounds")))
        << "the rounds show no typed count";
    shoot(QStringLiteral("editor-06-filled-in"));

    // Save is clicked again until the store holds a timer.
    ASSERT_TRUE(clickUntil(editor, sheet->topLeft(), spots.save, [&] { return !storedTimers().isEmpty(); }))
        << "Save stored no timer";
    const QList<CustomTimer> stored = storedTimers();
    ASSERT_EQ(stored.size(), 1);
    const CustomTimer& timer = stored.first();
    EXPECT_EQ(timer.name, timerName);
    EXPECT_EQ(timer.rounds, 1);
    ASSERT_EQ(timer.phases.size(), 2);
    // The phases keep the names they came with: no key went astray.
    const QStringList names{QStringLiteral("Work"), QStringLiteral("Break")};
    // The size was asserted to be 2, so names.value never falls back to an empty name here.
    for (qsizetype phase = 0; phase < timer.phases.size(); ++phase) {
        EXPECT_EQ(timer.phases[phase].name, names.value(phase));
        EXPECT_EQ(timer.phases[phase].duration, 60) << "phase " << phase + 1;
    }
    EXPECT_TRUE(waitUntilGone(editor)) << "the editor stayed after Save";
}

void UserDayCustomTimer::startItFromThePopover()
{
    // The popover comes back where it was once the editor closes.
    ASSERT_TRUE(waitUntil([&] { return m_screen->state(m_popover) && m_screen->state(m_popover)->viewable; }, 5s))
        << "the popover did not come back after Save; " << describeWindows();
    const auto popover = m_screen->waitForStill(m_popover);
    ASSERT_TRUE(popover) << "the popover does not settle";
    const QImage listed = captureWindow(m_popover, QStringLiteral("editor-07-listed-popover"));
    shoot(QStringLiteral("editor-07-listed"));
    // Captured while the timer is still idle, so that the strip check below can show there is no
    // strip before the start.
    const QImage idleTray
        = m_screen->capture(m_icon, QStringLiteral(USERDAY_SCREENSHOT_DIR "/editor-07-idle-tray.png"));

    // Laid out from the stored data with the timer not running, as the popover is now.
    const CustomTimerPopoverSpots spots = customTimerSpotsOfAPopover(storedTimerData(), timerName, false);
    ASSERT_FALSE(spots.row.isEmpty()) << "no row of the saved timer in a popover laid out here";
    // Its row shows, drawn, where the empty list had none.
    EXPECT_TRUE(differsIn(m_emptyPopover, listed, spots.row) && !isPlain(listed.copy(spots.row)))
        << "the popover shows no row for the saved timer";

    // The one timer the editor step stored; value(0) gives a default timer when the list is empty.
    const CustomTimer timer = storedTimers().value(0);
    // Both the running snapshot and the stored active flag are needed, so a start that is only
    // half done keeps the clicks going.
    ASSERT_TRUE(clickUntil(m_popover, popover->topLeft(), spots.row, [&] {
        const auto snapshot = m_timer->snapshot();
        return snapshot && snapshot->mode == TimerMode::Running && storedBool(SharedDefaultsKeys::customTimerActive);
    })) << "the click on the timer's row did not start it";
    const auto snapshot = m_timer->snapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->duration, timer.phases.value(0).duration) << "not the first phase's length";
    const auto store = platform::UserDefaults::openFile(m_desktop->storePath());
    ASSERT_TRUE(store);
    // Compared as uuid text, the form that uuidText gives for the timer's id.
    EXPECT_EQ(store->string(SharedDefaultsKeys::customTimerActiveID), timercore::uuidText(timer.id));
    EXPECT_EQ(store->integer(SharedDefaultsKeys::customTimerPhaseIndex), 0);

    // The palette colour of phase 0 is what the bar's left half must show.
    const QColor first = CustomTimerPalette::color(timer.phases.value(0).colorIndex);
    EXPECT_FALSE(showsFirstOfTwoPhases(idleTray, first)) << "a phase strip in the tray while idle";
    // Each look takes a new shot under the same step name, so only the last picture is kept.
    EXPECT_TRUE(waitUntil([&] { return showsFirstOfTwoPhases(shoot(QStringLiteral("editor-08-running")), first); }, 3s))
        << "the tray shows no strip with the first of two phases active";
}

void UserDayCustomTimer::stopItFromTheStopBar()
{
    const auto popover = m_screen->waitForStill(m_popover);
    ASSERT_TRUE(popover) << "the popover does not settle";
    shoot(QStringLiteral("editor-09-running-popover"));
    // Laid out with the timer running, since the stop bar's place is taken from a running layout.
    const CustomTimerPopoverSpots spots = customTimerSpotsOfAPopover(storedTimerData(), timerName, true);
    ASSERT_FALSE(spots.stop.isEmpty()) << "no stop bar in a popover laid out here with the timer running";
    // The stored active flag is what ends the clicks; idle mode is checked afterwards on its own,
    // so the failure says which of the two is wrong.
    ASSERT_TRUE(clickUntil(m_popover, popover->topLeft(), spots.stop, [&] {
        return !storedBool(SharedDefaultsKeys::customTimerActive);
    })) << "the click on the stop bar did not stop the custom timer";
    EXPECT_TRUE(waitForMode(TimerMode::Idle, 3s)) << "the timer is not idle after the stop bar";
    // Waits until the popover has drawn again, so the last screenshot shows the stopped state.
    m_screen->waitForDrawn(m_popover);
    shoot(QStringLiteral("editor-10-stopped"));
}

TEST_F(UserDayCustomTimer, ACustomTimerMadeInTheEditorRunsFromThePopover)
{
    // ASSERT_NO_FATAL_FAILURE ends the test after the first step with a fatal failure, since an
    // ASSERT inside a helper only returns from that helper.
    ASSERT_NO_FATAL_FAILURE(startOnALaterDay());
    ASSERT_NO_FATAL_FAILURE(makeTwoPhaseTimerInTheEditor());
    ASSERT_NO_FATAL_FAILURE(startItFromThePopover());
    ASSERT_NO_FATAL_FAILURE(stopItFromTheStopBar());
}

} // namespace userday
