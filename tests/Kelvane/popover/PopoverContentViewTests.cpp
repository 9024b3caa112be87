// SPDX-License-Identifier: GPL-3.0-or-later
// The popover's controls driven with the pointer and the keyboard: what they
// call on the engine and the sessions, what they show, and the colours the
// layout fixes.
#include "PopoverTestRig.h"

#include "Kelvane/popover/CapsuleButton.h"
#include "Kelvane/popover/CustomTimerRow.h"
#include "Kelvane/popover/PhaseStripView.h"
#include "Kelvane/popover/PopoverRow.h"
#include "Kelvane/popover/PopoverRules.h"

#include "shared-ui/controls/SoftSegmentedControl.h"
#include "shared-ui/controls/WholeNumberField.h"

#include "../../support/SampleTimers.h"

#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Pixels of `image` close to `color`.
int pixelsNear(const QImage& image, const QColor& color, int tolerance = 30)
{
    // Counts pixels whose red, green and blue each lie within `tolerance` of `color`; alpha is not
    // compared.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - color.red()) <= tolerance && std::abs(p.green() - color.green()) <= tolerance
                && std::abs(p.blue() - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

QImage grabOf(QWidget* widget)
{
    // Renders the widget as it would appear on screen, into an image whose pixels the tests probe.
    return widget->grab().toImage();
}

TEST(PopoverContentViewTest, APresetAndStartRunTheTimer)
{
    PopoverRig p;
    p.open();
    p.click(p.named(QStringLiteral("popover.preset.10min")));
    // Clicking the 10-minute row selects the preset with this ID and sets a 600-second duration
    // before anything runs.
    EXPECT_EQ(p.engine().state().selectedPresetID(), QStringLiteral("preset.quick-10"));
    EXPECT_EQ(p.engine().state().duration(), 600);
    auto* ten = p.named<PopoverRow>(QStringLiteral("popover.preset.10min"));
    EXPECT_TRUE(ten->isChecked());
    EXPECT_TRUE(ten->isAccessiblySelected());
    EXPECT_EQ(ten->accessibleName(), "10 minute preset");
    EXPECT_EQ(ten->accessibleDescription(), "Double tap to select this preset");
    EXPECT_FALSE(p.named<PopoverRow>(QStringLiteral("popover.preset.5min"))->isChecked());

    // Clicks the control whose text is "Start"; the run begins at the selected preset's full 600
    // seconds.
    p.click(QStringLiteral("Start"));
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Running);
    EXPECT_EQ(p.engine().state().remaining(), 600);
}

TEST(PopoverContentViewTest, PrimaryButtonAndResetWalkTheModes)
{
    PopoverRig p;
    p.open();
    // Reset is hidden while idle and shown once the timer runs or pauses.
    EXPECT_FALSE(p.shows(QStringLiteral("Reset")));
    p.click(QStringLiteral("Start"));
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Running);
    EXPECT_TRUE(p.shows(QStringLiteral("Reset")));
    p.click(QStringLiteral("Pause"));
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Paused);
    p.click(QStringLiteral("Resume"));
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Running);
    p.click(QStringLiteral("Reset"));
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Idle);
    EXPECT_FALSE(p.shows(QStringLiteral("Reset")));

    p.click(QStringLiteral("Start"));
    // Advances the rig by the whole remaining time so the run completes. The settle that follows
    // lets the view catch up with the completed state.
    p.rig.tickAfter(p.engine().state().remaining());
    p.settle();
    ASSERT_EQ(p.engine().state().mode(), TimerMode::Completed);
    // A completed timer hides Reset too; only Start Again leads back to running.
    EXPECT_FALSE(p.shows(QStringLiteral("Reset")));
    p.click(QStringLiteral("Start Again"));
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Running);
    EXPECT_EQ(p.engine().state().remaining(), p.engine().state().duration());
}

TEST(PopoverContentViewTest, HeaderReportsTheTimerAndTheSessions)
{
    PopoverRig p;
    p.open();
    auto* state = p.named<QLabel>(QStringLiteral("popover.stateLabel"));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->text(), "Ready");
    p.click(QStringLiteral("Start"));
    EXPECT_EQ(state->text(), "Running");
    p.click(QStringLiteral("Reset"));
    p.click(QStringLiteral("Start Pomodoro"));
    EXPECT_EQ(state->text(), "Work");
    bool roundShown = false;
    // Scans every label, since the round text has no object name. The flag turns true if any label
    // matches.
    for (QLabel* label : p.view->findChildren<QLabel*>())
        roundShown |= label->text() == "Round 1 of 4";
    EXPECT_TRUE(roundShown);
}

TEST(PopoverContentViewTest, PomodoroPanelTakesThePlaceOfThePrimaryControls)
{
    PopoverRig p;
    p.open();
    ASSERT_TRUE(p.shows(QStringLiteral("Start Pomodoro")));
    p.click(QStringLiteral("Start Pomodoro"));
    ASSERT_TRUE(p.pomodoro().isActive());
    EXPECT_FALSE(p.shows(QStringLiteral("Start Pomodoro")));
    EXPECT_TRUE(p.shows(QStringLiteral("Stop Pomodoro")));
    EXPECT_TRUE(p.shows(QStringLiteral("Skip Phase")));
    // The plain timer's Start and Reset pair is never shown together with the Pomodoro panel.
    EXPECT_FALSE(p.shows(QStringLiteral("Start")) && p.shows(QStringLiteral("Reset")));

    // Presets are closed to the plain timer meanwhile.
    auto* five = p.named<PopoverRow>(QStringLiteral("popover.preset.5min"));
    // While a session runs, each preset row is disabled, greyed, and says why in its description.
    EXPECT_FALSE(five->isEnabled());
    EXPECT_TRUE(five->isTitleSecondary());
    EXPECT_EQ(five->accessibleDescription(), "Unavailable while timer is running");

    // The session runs its first phase: the button pauses it.
    ASSERT_EQ(p.engine().state().mode(), TimerMode::Running);
    // The same button object is kept across pause and resume; only its text and description
    // change.
    QAbstractButton* primary = p.button(QStringLiteral("Pause"));
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->accessibleDescription(), "Double-tap to pause the Pomodoro timer");
    p.click(primary);
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Paused);
    EXPECT_EQ(primary->text(), "Resume");
    EXPECT_EQ(primary->accessibleDescription(), "Double-tap to resume the Pomodoro timer");
    p.click(primary);
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Running);

    p.click(QStringLiteral("Skip Phase"));
    // The phase index is zero-based, while the strip's spoken name counts from one: index 1 reads
    // as "Phase 2 of 8".
    EXPECT_EQ(p.pomodoro().currentPhaseIndex(), 1);
    // The first strip in the view is the Pomodoro strip; the custom timer's strip is the second,
    // at index 1 below.
    auto* strip = p.view->findChildren<PhaseStripView*>().first();
    EXPECT_EQ(strip->accessibleName(), "Phase 2 of 8, Short Break");

    p.click(QStringLiteral("Stop Pomodoro"));
    EXPECT_FALSE(p.pomodoro().isActive());
    EXPECT_TRUE(p.shows(QStringLiteral("Start Pomodoro")));
    EXPECT_TRUE(p.shows(QStringLiteral("Start")));
}

TEST(PopoverContentViewTest, PomodoroColorsFollowThePhase)
{
    PopoverRig p;
    p.open();
    p.click(QStringLiteral("Start Pomodoro"));
    auto* strip = p.view->findChildren<PhaseStripView*>().first();
    auto* button = qobject_cast<CapsuleButton*>(p.button(QStringLiteral("Pause")));
    ASSERT_NE(button, nullptr);

    const QColor green = PopoverRules::pomodoroPhaseColor(PomodoroPhase::Work);
    const QImage work = grabOf(button);
    // More than ten pixels per column within 12 of the work colour means the capsule is filled
    // with it, not just outlined.
    EXPECT_GT(pixelsNear(work, green, 12), work.width() * 10) << "a green capsule";
    EXPECT_GT(pixelsNear(work, Qt::white, 40), 10) << "white text";
    // The current segment in full green; a segment to come faint.
    const QImage segments = grabOf(strip);
    // Pixel (2, 1) sits in the first segment and width - 3 in the last. Only the current one is
    // the full colour.
    EXPECT_EQ(segments.pixelColor(2, 1).rgb(), green.rgb());
    EXPECT_NE(segments.pixelColor(segments.width() - 3, 1).rgb(), green.rgb());

    p.click(QStringLiteral("Skip Phase"));
    const QColor yellow = PopoverRules::pomodoroPhaseColor(PomodoroPhase::ShortBreak);
    const QImage onBreak = grabOf(button);
    EXPECT_GT(pixelsNear(onBreak, yellow, 12), onBreak.width() * 10) << "a yellow capsule";
    // On the break colour the capsule's text turns black instead of white.
    EXPECT_GT(pixelsNear(onBreak, Qt::black, 60), 10) << "black text";
}

TEST(PopoverContentViewTest, CustomTimerRowsStartOnceAndStopFromTheBar)
{
    PopoverRig p;
    // Two phases of 120 and 60 seconds over two rounds.
    const CustomTimer timer = sampleTimer(QStringLiteral("Laps"), {120, 60}, 2);
    p.store().add(timer);
    p.open();
    EXPECT_FALSE(p.shows(QStringLiteral("Stop Custom Timer")));
    auto* row = p.view->findChildren<CustomTimerRow*>().first();
    ASSERT_NE(row, nullptr);
    p.click(row);
    ASSERT_TRUE(p.custom().isActive());
    EXPECT_TRUE(row->isActive());
    EXPECT_TRUE(row->isAccessiblySelected());
    EXPECT_EQ(p.engine().state().remaining(), 120);
    EXPECT_TRUE(p.shows(QStringLiteral("Stop Custom Timer")));

    // A second click on the running timer leaves its run alone.
    p.rig.tickAfter(20);
    p.click(row);
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Running);
    EXPECT_EQ(p.engine().state().remaining(), 100);

    // The stop bar's text is red.
    auto* stop = p.button(QStringLiteral("Stop Custom Timer"));
    // Counts pixels near the red used for the stop bar's text.
    EXPECT_GT(pixelsNear(grabOf(stop), QColor(255, 59, 48), 40), 10);
    p.click(stop);
    EXPECT_FALSE(p.custom().isActive());
    EXPECT_FALSE(p.shows(QStringLiteral("Stop Custom Timer")));
}

TEST(PopoverContentViewTest, CustomTimerStripShowsItsPhasesAndAPomodoroEndsIt)
{
    PopoverRig p;
    const CustomTimer timer = sampleTimer(QStringLiteral("Laps"), {120, 60}, 2);
    p.store().add(timer);
    p.open();
    p.click(p.view->findChildren<CustomTimerRow*>().first());
    PhaseStripView* strip = p.view->findChildren<PhaseStripView*>().at(1);
    ASSERT_TRUE(strip->isVisibleTo(p.view.get()));
    // Two phases over two rounds give four indicators.
    EXPECT_EQ(strip->indicators().size(), 4u);
    EXPECT_EQ(strip->accessibleName(), "Phase 1 of 4, P1");
    const QImage pixels = grabOf(strip);
    // The first segment's colour is the first phase's colour from the timer's own sequence.
    EXPECT_EQ(pixels.pixelColor(1, 1).rgb(), timer.makePhaseSequence().first().color.rgb());

    // Starting a Pomodoro ends the custom run, and the custom strip hides with it.
    p.click(QStringLiteral("Start Pomodoro"));
    EXPECT_TRUE(p.pomodoro().isActive());
    EXPECT_FALSE(p.custom().isActive());
    EXPECT_FALSE(strip->isVisibleTo(p.view.get()));
}

// A row's one button of its own: its options.
QAbstractButton* optionsButton(const CustomTimerRow* row)
{
    // Takes the first button child, which works only while the row has exactly one button.
    return row->findChild<QAbstractButton*>();
}

TEST(PopoverContentViewTest, HoverShowsTheOptionsOfOneRowOnly)
{
    PopoverRig p;
    p.store().add(sampleTimer(QStringLiteral("One"), {60}));
    p.store().add(sampleTimer(QStringLiteral("Two"), {60}));
    p.open();
    const auto rows = p.view->findChildren<CustomTimerRow*>();
    ASSERT_EQ(rows.size(), 2);
    for (CustomTimerRow* row : rows)
        EXPECT_FALSE(optionsButton(row)->isVisible());

    // The same enter event is reused for the second row below; only the receiver changes.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(rows[0], &enter);
    EXPECT_TRUE(optionsButton(rows[0])->isVisible());
    EXPECT_FALSE(optionsButton(rows[1])->isVisible());
    EXPECT_EQ(optionsButton(rows[0])->accessibleName(), "Options for One");

    // The first row's leave must hide its options before the second row's enter shows its own.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rows[0], &leave);
    QApplication::sendEvent(rows[1], &enter);
    EXPECT_FALSE(optionsButton(rows[0])->isVisible());
    EXPECT_TRUE(optionsButton(rows[1])->isVisible());
}

TEST(PopoverContentViewTest, TabFromARowReachesItsOptionsButtonAndLeavingHidesIt)
{
    PopoverRig p;
    p.store().add(sampleTimer(QStringLiteral("One"), {60}));
    p.open();
    // The window must be active for focus and Tab to behave as they would for the user.
    p.view->activateWindow();
    auto* row = p.view->findChildren<CustomTimerRow*>().first();
    QAbstractButton* options = optionsButton(row);
    row->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row->hasFocus());
    EXPECT_TRUE(options->isVisible()) << "a focused row hides its options";

    QTest::keyClick(row, Qt::Key_Tab);
    // Focus moves after the key event is handled, so the test waits for it rather than checking at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return options->hasFocus(); })) << "Tab skipped the options button";
    EXPECT_TRUE(options->isVisible());

    QTest::keyClick(options, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !options->isVisible(); })) << "the options stayed after the focus left";
}

TEST(PopoverContentViewTest, OptionsMenuEditsDuplicatesAndDeletes)
{
    PopoverRig p;
    const CustomTimer running = sampleTimer(QStringLiteral("Running"), {60});
    const CustomTimer idle = sampleTimer(QStringLiteral("Idle"), {60});
    p.store().add(running);
    p.store().add(idle);
    std::optional<CustomTimer> edited;
    p.open();
    p.view->setOnEditTimer([&](const CustomTimer& timer) { edited = timer; });

    // Hovers the row to reveal its options button, opens the menu, triggers every action with the
    // given text, then hides the menu and settles. An ASSERT failure inside returns from this
    // lambda only, not from the test.
    const auto option = [&](int rowIndex, const QString& item) {
        CustomTimerRow* row = p.view->findChildren<CustomTimerRow*>().at(rowIndex);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(row, &enter);
        optionsButton(row)->click();
        ASSERT_NE(row->optionsMenu(), nullptr);
        for (QAction* action : row->optionsMenu()->actions()) {
            if (action->text() == item)
                action->trigger();
        }
        row->optionsMenu()->hide();
        p.settle();
    };

    // Row 1 is the second timer added, "Idle"; Edit hands that timer to the edit closure.
    option(1, QStringLiteral("Edit"));
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->id, idle.id);

    // The copy is appended at the end of the store, at index 2, with " Copy" after the name, and a
    // third row appears.
    option(1, QStringLiteral("Duplicate"));
    ASSERT_EQ(p.store().timers().size(), 3);
    EXPECT_EQ(p.store().timers()[2].name, "Idle Copy");
    EXPECT_EQ(p.view->findChildren<CustomTimerRow*>().size(), 3);

    // Row 0, "Running", is started so the deletions below can be told apart.
    p.click(p.view->findChildren<CustomTimerRow*>().at(0));
    ASSERT_TRUE(p.custom().isActive());
    // Row 1 is still "Idle"; deleting it leaves rows "Running" and "Idle Copy" and does not touch
    // the run.
    option(1, QStringLiteral("Delete"));
    EXPECT_TRUE(p.custom().isActive()) << "another timer's deletion leaves the run alone";
    // Deleting the running timer stops its session and returns the engine to idle, leaving only
    // the copy.
    option(0, QStringLiteral("Delete"));
    EXPECT_FALSE(p.custom().isActive());
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Idle);
    ASSERT_EQ(p.store().timers().size(), 1);
    EXPECT_EQ(p.store().timers()[0].name, "Idle Copy");
}

TEST(PopoverContentViewTest, AnEmptyStoreSaysSoAndAddOpensTheEditor)
{
    PopoverRig p;
    p.open();
    bool saysEmpty = false;
    // True only if the empty-store label exists and is visible within the view.
    for (QLabel* label : p.view->findChildren<QLabel*>())
        saysEmpty |= label->text() == "No custom timers yet" && label->isVisibleTo(p.view.get());
    EXPECT_TRUE(saysEmpty);
    std::optional<CustomTimer> edited;
    p.view->setOnEditTimer([&](const CustomTimer& timer) { edited = timer; });
    p.click(QStringLiteral("Add custom timer"));
    ASSERT_TRUE(edited);
    // Add passes a new timer with 4 rounds to the editor without storing it; the store stays
    // empty.
    EXPECT_EQ(edited->rounds, 4);
    EXPECT_TRUE(p.store().timers().isEmpty());
}

TEST(PopoverContentViewTest, StopwatchShowsOnlyHeaderPickerControlsAndFooter)
{
    PopoverRig p;
    p.store().add(sampleTimer(QStringLiteral("Laps"), {60}));
    p.open();
    auto* picker = p.view->findChild<SoftSegmentedControl*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->accessibleName(), "Timer mode");
    // A click three quarters across the picker lands in its right half, which selects counting up.
    p.clickAt(picker, QPoint(picker->width() * 3 / 4, picker->height() / 2));
    ASSERT_EQ(p.engine().state().direction(), TimerDirection::CountUp);
    EXPECT_FALSE(p.named(QStringLiteral("popover.preset.5min"))->isVisibleTo(p.view.get()));
    // Counting up hides the presets and the custom timer rows, as well as the Pomodoro start.
    EXPECT_FALSE(p.view->findChildren<CustomTimerRow*>().first()->isVisibleTo(p.view.get()));
    EXPECT_FALSE(p.shows(QStringLiteral("Start Pomodoro")));
    EXPECT_TRUE(p.shows(QStringLiteral("Start")));

    // A running stopwatch locks the picker.
    p.click(QStringLiteral("Start"));
    // The picker is disabled while the stopwatch runs and enabled again once it is reset.
    EXPECT_FALSE(picker->isEnabled());
    p.click(QStringLiteral("Reset"));
    EXPECT_TRUE(picker->isEnabled());
    p.clickAt(picker, QPoint(picker->width() / 4, picker->height() / 2));
    EXPECT_EQ(p.engine().state().direction(), TimerDirection::Countdown);
    EXPECT_TRUE(p.named(QStringLiteral("popover.preset.5min"))->isVisibleTo(p.view.get()));
}

TEST(PopoverContentViewTest, StopwatchStillReportsARunningPomodoro)
{
    PopoverRig p;
    p.open();
    // A session is started, then the engine is reset and switched to count-up behind it. The
    // asserts below check that the session stays active through this.
    p.pomodoro().start();
    p.engine().reset();
    p.engine().switchDirection(TimerDirection::CountUp);
    p.settle();
    ASSERT_TRUE(p.pomodoro().isActive());
    ASSERT_EQ(p.engine().state().direction(), TimerDirection::CountUp);
    // The header still names the session's phase, but the session's own controls give way to the
    // stopwatch's.
    EXPECT_EQ(p.named<QLabel>(QStringLiteral("popover.stateLabel"))->text(), "Work");
    EXPECT_FALSE(p.shows(QStringLiteral("Stop Pomodoro")));
    EXPECT_FALSE(p.shows(QStringLiteral("Skip Phase")));
    EXPECT_TRUE(p.shows(QStringLiteral("Start")));
    EXPECT_FALSE(p.shows(QStringLiteral("Start Pomodoro")));
}

TEST(PopoverContentViewTest, CustomMinutesShowWithTheCustomPresetAndAreClamped)
{
    PopoverRig p;
    p.open();
    auto* field = p.named<WholeNumberField>(QStringLiteral("popover.customDuration.value"));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isVisibleTo(p.view.get())) << "hidden until the custom preset is chosen";
    p.click(p.named(QStringLiteral("popover.preset.custom")));
    ASSERT_TRUE(field->isVisibleTo(p.view.get()));
    EXPECT_EQ(p.view->customMinutes(), PopoverRules::customMinutes(p.engine().customDuration()));

    struct Case {
        const char* typed;
        int stored;
    };
    // Text that is no number leaves both as they were.
    for (const Case& c : {Case{"0", 1}, Case{"500", 180}, Case{"42", 42}, Case{"ab", 42}}) {
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        p.settle();
        EXPECT_EQ(p.view->customMinutes(), c.stored) << c.typed;
        EXPECT_EQ(p.engine().customDuration(), c.stored * 60.0) << c.typed;
        EXPECT_EQ(p.engine().state().duration(), c.stored * 60.0) << "the custom preset takes the new length";
    }
    // Increase and Decrease step by one minute, and the preset row's trailing text follows.
    p.click(QStringLiteral("Increase"));
    EXPECT_EQ(p.view->customMinutes(), 43);
    p.click(QStringLiteral("Decrease"));
    EXPECT_EQ(p.view->customMinutes(), 42);
    EXPECT_EQ(p.named<PopoverRow>(QStringLiteral("popover.preset.custom"))->trailingText(), "42 min");

    // Picking another preset hides the minutes field again.
    p.click(p.named(QStringLiteral("popover.preset.5min")));
    EXPECT_FALSE(field->isVisibleTo(p.view.get()));
}

TEST(PopoverContentViewTest, ThePopoverOpensWithTheMinutesRowHiddenEvenOnTheCustomPreset)
{
    PopoverRig p;
    // The custom preset is chosen before the popover opens, so only opening decides whether the
    // minutes row shows.
    p.engine().selectPreset(QStringLiteral("preset.custom"));
    p.open();
    EXPECT_FALSE(p.view->showsCustomDuration());
    EXPECT_TRUE(p.named<PopoverRow>(QStringLiteral("popover.preset.custom"))->isChecked());
}

TEST(PopoverContentViewTest, FooterRowsCallTheirClosures)
{
    struct Case {
        bool offersUpdates;
        bool updateAvailable;
        // An empty title means no update row is expected for that case.
        QString updateTitle; // empty: no update row
    };
    const Case cases[] = {
        {true, false, QStringLiteral("Check for Updates\u2026")},
        {true, true, QStringLiteral("Install Update\u2026")},
        {false, false, QString()},
    };
    for (const Case& c : cases) {
        // A new rig per case, so each closure's call count starts at zero.
        PopoverRig p;
        p.open(c.offersUpdates, c.updateAvailable);
        p.click(QStringLiteral("Settings..."));
        p.click(QStringLiteral("Floating Display"));
        p.click(QStringLiteral("Quit Kelvane"));
        EXPECT_EQ(p.settingsCalls, 1);
        EXPECT_EQ(p.floatingCalls, 1);
        EXPECT_EQ(p.quitCalls, 1);
        if (c.updateTitle.isEmpty()) {
            EXPECT_FALSE(p.shows(QStringLiteral("Check for Updates\u2026")));
            continue;
        }
        auto* update = qobject_cast<PopoverRow*>(p.button(c.updateTitle));
        ASSERT_NE(update, nullptr) << c.updateTitle.toStdString();
        // The badge shows only when an update is available, not merely when updates are offered.
        EXPECT_EQ(update->hasBadge(), c.updateAvailable);
        p.click(update);
        EXPECT_EQ(p.updateCalls, 1);
    }
}

TEST(PopoverContentViewTest, FloatingDisplayRowTakesTheAccentWhileOn)
{
    PopoverRig p;
    p.open();
    auto* row = qobject_cast<PopoverRow*>(p.button(QStringLiteral("Floating Display")));
    // The row has no tint while the floating display is off.
    EXPECT_FALSE(row->tint());
    p.rig.settings().setFloatingDisplayEnabled(true);
    p.settle();
    ASSERT_TRUE(row->tint());
    // Turned on, the row takes the palette's highlight colour as its tint.
    EXPECT_EQ(*row->tint(), row->palette().color(QPalette::Highlight));
}

TEST(PopoverContentViewTest, KeyboardMovesFocusAndPressesButtons)
{
    PopoverRig p;
    p.open();
    p.view->activateWindow();
    auto* five = p.named<PopoverRow>(QStringLiteral("popover.preset.5min"));
    auto* ten = p.named<PopoverRow>(QStringLiteral("popover.preset.10min"));
    five->setFocus();
    // Tab moves from the 5-minute row to the 10-minute row, and Return selects the focused row.
    QTest::keyClick(five, Qt::Key_Tab);
    EXPECT_TRUE(ten->hasFocus());
    QTest::keyClick(ten, Qt::Key_Return);
    p.settle();
    EXPECT_EQ(p.engine().state().selectedPresetID(), QStringLiteral("preset.quick-10"));
    // Space presses the primary button wherever the focus is.
    QTest::keyClick(ten, Qt::Key_Space);
    p.settle();
    EXPECT_EQ(p.engine().state().mode(), TimerMode::Running);
}

TEST(PopoverContentViewTest, PresetsIdentifyThemselvesFromTheTables)
{
    PopoverRig p;
    p.open();
    struct Case {
        const char* id;
        const char* label;
        const char* title;
    };
    // Each row's object name, spoken name and visible title, checked as one table.
    const Case cases[] = {
        {"popover.preset.5min", "5 minute preset", "5 minutes"},
        {"popover.preset.10min", "10 minute preset", "10 minutes"},
        {"popover.preset.25min", "25 minute preset", "25 minutes"},
        {"popover.preset.45min", "45 minute preset", "45 minutes"},
        {"popover.preset.custom", "Custom duration preset", "Custom..."},
    };
    for (const Case& c : cases) {
        auto* row = p.named<PopoverRow>(QString::fromLatin1(c.id));
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->accessibleName(), c.label);
        EXPECT_EQ(row->text(), c.title);
    }
    // The view itself carries the container's object name.
    EXPECT_EQ(p.view->objectName(), "popover.container");
}

TEST(PopoverContentViewTest, ControlsSpeakTheTablesLabelsAndHints)
{
    PopoverRig p;
    p.open();
    auto* settings = p.named(QStringLiteral("popover.settingsButton"));
    EXPECT_EQ(settings->accessibleName(), "Settings");
    EXPECT_EQ(settings->accessibleDescription(), "Opens settings window");
    auto* state = p.named(QStringLiteral("popover.stateLabel"));
    EXPECT_TRUE(state->accessibleName().startsWith(QStringLiteral("Timer is ")))
        << state->accessibleName().toStdString();

    auto* start = p.named(QStringLiteral("popover.button.start"));
    EXPECT_EQ(start->accessibleName(), "Start timer");
    EXPECT_EQ(start->accessibleDescription(), "Double tap to start the countdown");
    // Starting swaps the start button for pause and reset buttons, each with its own spoken name
    // and hint.
    p.click(start);
    auto* pause = p.named(QStringLiteral("popover.button.pause"));
    EXPECT_EQ(pause->accessibleName(), "Pause timer");
    EXPECT_EQ(pause->accessibleDescription(), "Double tap to pause the countdown");
    auto* reset = p.named(QStringLiteral("popover.button.reset"));
    EXPECT_EQ(reset->accessibleName(), "Reset timer");
    EXPECT_EQ(reset->accessibleDescription(), "Double tap to reset the timer to idle state");
}

} // namespace
