// SPDX-License-Identifier: GPL-3.0-or-later
// A user's day, from the first launch on: the hint, a preset from the
// popover, clicks and shortcuts, one-minute completions with and without
// do-not-disturb, the widget and the floating panel.
#include "UserDayFixture.h"

#include "TimerCoreKit/engine/TimerPreset.h"

namespace userday {

// Checks the first-run hint across two launches. The hint card is found by its width alone,
// `ClickHintView::cardWidth`, and given 10s because the program is just starting. It is dismissed
// with a click on its Got it spot, and the second launch must then show no window outside the
// tray.
void UserDay::firstLaunchShowsTheHintOnce()
{
    ASSERT_NO_FATAL_FAILURE(startInTray());
    const QString hint = waitForWindowOfWidth(ClickHintView::cardWidth, 10s);
    ASSERT_FALSE(hint.isEmpty()) << "no click hint on the first launch; " << describeWindows();
    shoot(QStringLiteral("01-first-launch-hint"));
    // The flag must already be stored while the card is still up, so it is written when the hint
    // is shown, not when it is dismissed.
    EXPECT_TRUE(storedBool(SharedDefaultsKeys::hasSeenClickHint));
    const auto card = m_screen->state(hint);
    ASSERT_TRUE(card);
    // A one-pixel rectangle at the card's top-left plus the Got it offset measured on a fresh
    // hint; button 1 is the left click.
    ASSERT_TRUE(m_screen->click(QRect(card->geometry.topLeft() + gotItInAFreshHint(), QSize(1, 1)), 1));
    ASSERT_TRUE(waitUntilGone(hint)) << "the hint stayed after Got it";

    // The next launch shows no hint, however long it is given.
    m_program.reset();
    // With the first program ended above, this starts a second run over the same store, so the
    // flag written on the first launch is what keeps the hint away.
    ASSERT_NO_FATAL_FAILURE(startInTray());
    // An idle timer reported here shows that the second run has started and loaded its state
    // before the 2s wait for a hint begins.
    ASSERT_TRUE(waitForMode(TimerMode::Idle)) << "no idle timer stored at the second start";
    expectNothingWithin(2s, "a hint on the second launch");
    EXPECT_TRUE(programWindowsOutsideTray().isEmpty()) << "a window (the hint?) showed on the second launch";
    shoot(QStringLiteral("02-second-launch"));
}

// Drives one preset through every input the tray offers. A left click opens the popover, found as
// the window 260 wide, and the 5-minute preset is started there. Escape closes the popover, a
// right click pauses, and two shortcuts typed into another program resume and then reset, each
// step confirmed by the timer's mode.
void UserDay::fiveMinutesFromThePopoverWithClicksAndKeys()
{
    ASSERT_TRUE(m_screen->click(m_iconArea, 1));
    const QString popover = waitForWindowOfWidth(260);
    ASSERT_FALSE(popover.isEmpty()) << "a left click opened no popover; " << describeWindows();
    const auto shown = m_screen->state(popover);
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(chooseFiveMinutesAndStart(*m_screen, popover, *m_timer));
    // Running alone is not enough; the snapshot must show the 5-minute preset, not a timer that
    // was already going.
    ASSERT_TRUE(waitUntil([&] { return runsFiveMinutes(m_timer->snapshot()); }, 3s))
        << "the timer does not run the 5-minute preset";
    shoot(QStringLiteral("03-five-minutes-popover"));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntilGone(popover)) << "Escape did not close the popover";
    shoot(QStringLiteral("04-five-minutes-running"));

    // Button 3 is the right click; on a running timer it pauses, while on an idle one (see
    // startOneMinuteCustomCountdown) it starts.
    ASSERT_TRUE(m_screen->click(m_iconArea, 3));
    ASSERT_TRUE(waitForMode(TimerMode::Paused, 3s)) << "a right click did not pause";
    shoot(QStringLiteral("05-paused-by-right-click"));

    ASSERT_NO_FATAL_FAILURE(focusAnotherWindow());
    // Another window holds the focus, so only a global shortcut can reach the timer.
    typeIntoOtherWindow(QStringLiteral("ctrl+shift+t"), QStringLiteral("T"));
    EXPECT_TRUE(waitForMode(TimerMode::Running, 3s)) << "Ctrl+Shift+T did not resume";
    shoot(QStringLiteral("06-resumed-by-shortcut"));
    typeIntoOtherWindow(QStringLiteral("ctrl+shift+r"), QStringLiteral("R"));
    EXPECT_TRUE(waitForMode(TimerMode::Idle, 3s)) << "Ctrl+Shift+R did not reset";
    shoot(QStringLiteral("07-reset-by-shortcut"));
    m_recorder.reset();
}

void UserDay::startOneMinuteCustomCountdown()
{
    // The custom link must open exactly one visible "Custom Duration" window; zero or several fail
    // the ASSERT_EQ below, since the waitUntil result itself is not checked.
    ASSERT_TRUE(openLink(QStringLiteral("kelvane://custom")));
    QStringList dialogs;
    waitUntil(
        [&] {
            dialogs = m_screen->search(
                {QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Custom Duration$")});
            return !dialogs.isEmpty();
        },
        5s);
    ASSERT_EQ(dialogs.size(), 1) << "the link opened no Custom Duration dialog";
    // Activation is retried for up to 5s because windowactivate can fail while the new dialog is
    // not yet mapped.
    ASSERT_TRUE(waitUntil(
        [&] {
            return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialogs.first()});
        },
        5s));
    // Select-all first, so the typed 1 replaces whatever duration the field held rather than being
    // appended to it.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("1")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    // A typed 1 must be stored as duration 60 under the custom preset ID: the field is read in
    // minutes and stored in seconds.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto stored = m_timer->snapshot();
            return stored && stored->duration == 60
                && stored->selectedPresetID == QString(TimerPresetConstants::customPresetID);
        },
        5s))
        << "the dialog did not choose one minute";
    ASSERT_TRUE(m_screen->click(m_iconArea, 3));
    ASSERT_TRUE(waitForMode(TimerMode::Running, 3s)) << "a right click did not start the minute";
}

// Checks the sound and the single notification of one completed minute. The recording starts
// before the countdown so that the completion sound falls inside it. 75s leaves 15s beyond the
// minute for a loaded machine.
void UserDay::oneMinuteCountdownCompletes()
{
    // Baseline count, so that notifications left from earlier steps do not count.
    const int before = notificationCount();
    MonitorRecording sound(m_pulseDirectory.filePath(QStringLiteral("completion.raw")), recordingRate);
    ASSERT_TRUE(sound.start()) << "parec recorded nothing";
    ASSERT_NO_FATAL_FAILURE(startOneMinuteCustomCountdown());
    shoot(QStringLiteral("08-one-minute-running"));
    ASSERT_TRUE(waitForMode(TimerMode::Completed, 75s)) << "the minute did not complete";
    EXPECT_TRUE(trayIconMoves(QStringLiteral("09-completed-animation"), 3s))
        << "the tray shows no animation at the end";
    EXPECT_TRUE(waitUntil([&] { return notificationCount() > before; }, 5s)) << "dunst got no notification";
    shoot(QStringLiteral("09-completed"));
    // The sound heard to its end (so that it cannot reach the next
    // recording), and no second notification.
    expectNothingWithin(3s, "a second notification");
    // Up to 20s for the sink to fall silent. Stopping only afterwards keeps the whole sound in the
    // samples checked for energy.
    const bool ended = waitForQuiet(sound, 20s);
    sound.stop();
    EXPECT_GT(energy(sound.samples()), 1.0) << "the completion sound was not heard on the sink";
    EXPECT_TRUE(ended) << "the sink did not fall quiet after the completion";
    EXPECT_EQ(notificationCount(), before + 1) << "not one notification";
    // Closing all notifications moves them into dunst's history, where exactly one "Timer
    // Completed" entry must be found.
    ASSERT_TRUE(m_desktop->run(QStringLiteral("dunstctl"), {QStringLiteral("close-all")}));
    const auto history = m_desktop->run(QStringLiteral("dunstctl"), {QStringLiteral("history")});
    ASSERT_TRUE(history);
    EXPECT_EQ(history->count(QStringLiteral("\"Timer Completed\"")), 1) << history->toStdString();
}

// The same minute with dunst paused, which stands for do-not-disturb. The icon must still animate,
// but the recording must stay near silent (energy below 1e-3) and the notification count must not
// grow, even after unpausing.
void UserDay::oneMinuteCountdownCompletesQuietlyInDoNotDisturb()
{
    // The previous step left the timer Completed; the reset brings it back to Idle so the custom
    // minute starts afresh.
    ASSERT_TRUE(openLink(QStringLiteral("kelvane://timer/reset")));
    ASSERT_TRUE(waitForMode(TimerMode::Idle, 3s));
    const int before = notificationCount();
    ASSERT_TRUE(m_desktop->run(QStringLiteral("dunstctl"), {QStringLiteral("set-paused"), QStringLiteral("true")}));
    MonitorRecording sound(m_pulseDirectory.filePath(QStringLiteral("quiet.raw")), recordingRate);
    ASSERT_TRUE(sound.start()) << "parec recorded nothing";
    ASSERT_NO_FATAL_FAILURE(startOneMinuteCustomCountdown());
    ASSERT_TRUE(waitForMode(TimerMode::Completed, 75s)) << "the minute did not complete";
    EXPECT_TRUE(trayIconMoves(QStringLiteral("10-do-not-disturb-animation"), 3s))
        << "the tray shows no animation at the end";
    shoot(QStringLiteral("10-do-not-disturb-completed"));
    expectNothingWithin(3s, "a sound or a notification in do-not-disturb");
    sound.stop();
    const auto heard = sound.samples();
    EXPECT_LT(energy(heard), 1e-3) << "a sound played in do-not-disturb; " << loudSeconds(heard);
    EXPECT_EQ(notificationCount(), before) << "a notification was sent in do-not-disturb";
    // Unpausing must not release a notification dunst held back while paused, so the count is
    // checked once more after a short wait.
    ASSERT_TRUE(m_desktop->run(QStringLiteral("dunstctl"), {QStringLiteral("set-paused"), QStringLiteral("false")}));
    // Held back ones would show now.
    expectNothingWithin(500ms, "a notification held back for later");
    EXPECT_EQ(notificationCount(), before) << "a notification was held back for later";
}

// Starts the separate widget program and finds its window by class name, allowing 15s for it to
// appear. Two clicks on the widget's area must start and then pause the timer, which is reset
// first so the first click meets an idle timer.
void UserDay::theWidgetStartsAndPausesTheTimer()
{
    ASSERT_TRUE(openLink(QStringLiteral("kelvane://timer/reset")));
    ASSERT_TRUE(waitForMode(TimerMode::Idle, 3s));
    m_widget = m_desktop->start(QStringLiteral(KELVANE_WIDGET_PROGRAM), {});
    const QStringList found = m_screen->waitForWindows(
        {QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("^kelvane-widget$")}, 15s);
    ASSERT_FALSE(found.isEmpty()) << "no widget window";
    const auto widget = m_screen->state(found.first());
    ASSERT_TRUE(widget);
    // Drawn before it is clicked, as a user sees it first.
    m_screen->waitForDrawn(found.first());
    m_screen->capture(found.first(), QStringLiteral(USERDAY_SCREENSHOT_DIR "/11-widget-idle.png"));

    // The small widget's time area starts its preset when idle and toggles after.
    ASSERT_TRUE(m_screen->click(widget->geometry, 1));
    ASSERT_TRUE(waitForMode(TimerMode::Running, 3s)) << "a click on the widget did not start the timer";
    m_screen->waitForDrawn(found.first());
    m_screen->capture(found.first(), QStringLiteral(USERDAY_SCREENSHOT_DIR "/12-widget-running.png"));
    shoot(QStringLiteral("12-started-by-the-widget"));
    ASSERT_TRUE(m_screen->click(widget->geometry, 1));
    ASSERT_TRUE(waitForMode(TimerMode::Paused, 3s)) << "a second click on the widget did not pause";
    m_screen->waitForDrawn(found.first());
    m_screen->capture(found.first(), QStringLiteral(USERDAY_SCREENSHOT_DIR "/13-widget-paused.png"));
    shoot(QStringLiteral("13-paused-by-the-widget"));
}

// Opens the popover and clicks its "Floating Display" row; the panel it
// turned on, or empty when it turned it off.
QString UserDay::toggleFloatingDisplayFromThePopover()
{
    // Windows present before the click; the panel is whichever window appears only afterwards.
    const QStringList before = programWindowsOutsideTray();
    if (!m_screen->click(m_iconArea, 1))
        return {};
    const QString popover = waitForWindowOfWidth(260);
    const auto shown = m_screen->state(popover);
    const QPoint row = spotsOfAFreshPopover().floatingDisplay;
    // Each failure to open the popover or to find the row returns empty, which callers cannot tell
    // apart from the panel being turned off.
    if (popover.isEmpty() || !shown || row.y() < 0)
        return {};
    m_screen->click(QRect(shown->geometry.topLeft() + row, QSize(1, 1)), 1);
    // The popover stays open over the panel until dismissed.
    if (m_screen->state(popover) && m_screen->state(popover)->viewable)
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    waitUntilGone(popover);
    QString panel;
    waitUntil(
        [&] {
            // Any new window other than the popover counts; if several appear, the last one listed
            // is returned.
            for (const QString& window : programWindowsOutsideTray()) {
                if (!before.contains(window) && window != popover)
                    panel = window;
            }
            return !panel.isEmpty();
        },
        3s);
    return panel;
}

// Shows the panel, drags it, turns it off and on again through the popover, and expects it back at
// its dragged position.
void UserDay::theFloatingPanelIsMovedAndComesBackThere()
{
    const QString panel = toggleFloatingDisplayFromThePopover();
    ASSERT_FALSE(panel.isEmpty()) << "the popover's row showed no floating panel; " << describeWindows();
    const auto placed = m_screen->waitForStill(panel);
    ASSERT_TRUE(placed);
    shoot(QStringLiteral("14-floating-panel-on"));

    // Dragged by its middle: with the short time format the card is narrower
    // than the window, whose edges let the pointer through. A drag the window
    // manager took up late is tried again.
    const QPoint grip = placed->center();
    const QPoint shift(-300, -150);
    std::optional<QRect> dragged;
    // Tried again only while the panel still sits at its first top-left, up to 3 drags.
    for (int attempt = 0; attempt < 3 && (!dragged || dragged->topLeft() == placed->topLeft()); ++attempt) {
        ASSERT_TRUE(m_screen->drag(grip, shift));
        dragged = m_screen->waitForStill(panel);
    }
    ASSERT_TRUE(dragged);
    // Within 3 px of the shift: a panel placed at (1000, 600) must settle near (700, 450).
    EXPECT_NEAR(dragged->left(), placed->left() + shift.x(), 3);
    EXPECT_NEAR(dragged->top(), placed->top() + shift.y(), 3);
    shoot(QStringLiteral("15-floating-panel-dragged"));

    // Turning the panel off creates no new window, so the helper returns empty.
    EXPECT_TRUE(toggleFloatingDisplayFromThePopover().isEmpty()) << "turning it off showed a window";
    EXPECT_TRUE(waitUntilGone(panel)) << "the popover's row did not turn the panel off";
    EXPECT_FALSE(storedBool(SharedDefaultsKeys::floatingDisplayEnabled));

    const QString again = toggleFloatingDisplayFromThePopover();
    ASSERT_FALSE(again.isEmpty()) << "the popover's row did not show the panel again; " << describeWindows();
    const auto back = m_screen->waitForStill(again);
    ASSERT_TRUE(back);
    // The position is kept through off and on: the panel must come back exactly where the drag
    // left it.
    EXPECT_EQ(back->topLeft(), dragged->topLeft()) << "not where it was left";
    shoot(QStringLiteral("16-floating-panel-on-again"));
}

// The steps share one program run and its stored state, so their order matters. The popover step
// needs the program the hint step started, and each later step relies on the timer and windows the
// earlier ones left. A fatal failure in any step stops all the steps after it.
TEST_F(UserDay, FromTheFirstLaunchOn)
{
    ASSERT_NO_FATAL_FAILURE(firstLaunchShowsTheHintOnce());
    ASSERT_NO_FATAL_FAILURE(fiveMinutesFromThePopoverWithClicksAndKeys());
    ASSERT_NO_FATAL_FAILURE(oneMinuteCountdownCompletes());
    ASSERT_NO_FATAL_FAILURE(oneMinuteCountdownCompletesQuietlyInDoNotDisturb());
    ASSERT_NO_FATAL_FAILURE(theWidgetStartsAndPausesTheTimer());
    ASSERT_NO_FATAL_FAILURE(theFloatingPanelIsMovedAndComesBackThere());
}

} // namespace userday
