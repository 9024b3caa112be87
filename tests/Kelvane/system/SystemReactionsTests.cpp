// SPDX-License-Identifier: GPL-3.0-or-later
// What the program does on its own as the model changes: the completion,
// tick sounds, sleep prevention, the floating panel and the shortcuts.
#include "ReactionsRig.h"

#include "TimerCoreKit/notify/NotificationManager.h"

#include <gtest/gtest.h>

namespace {

// All three fakes share one log. The animation's entry comes from the connection below, which
// appends only when playing starts, so the log shows the order of the three steps.
TEST(CompletionRoadTest, AnimationThenSoundThenNotification)
{
    ReactionsRig rig;
    CompletionSettings& completion = rig.settings().completionSettings();
    completion.setDisplayBehavior(CompletionBehavior::PlayAnimation);
    completion.setSelectedSound(CompletionSound::Glass);
    completion.setShowNotification(true);
    QObject::connect(&rig.model().animationPlayer(), &AnimationPlayer::isPlayingChanged, [&] {
        if (rig.model().animationPlayer().isPlaying())
            rig.events->append(QStringLiteral("animation"));
    });

    bringTo(rig, TimerMode::Completed);
    // Delivering queued events lets any reaction that was queued rather than run directly take
    // place.
    ReactionsRig::deliver();

    EXPECT_EQ(*rig.events, (QStringList{"animation", "sound", "notification"}));
    EXPECT_EQ(rig.sounds->played, QList{CompletionSound::Glass});
    EXPECT_EQ(*rig.posts, std::vector<QString>{NotificationManager::completionIdentifier});
    // A playing animation must have loaded a frame to show.
    EXPECT_FALSE(rig.model().animationPlayer().currentFrame().isNull());
}

TEST(CompletionRoadTest, TheFocusGateHoldsBackSoundAndNotificationNeverTheAnimation)
{
    // Focus is asked only when respect is on. Sound and notification are withheld only when
    // respect is on and the focus state is on. The animation plays in every case.
    const struct {
        bool respect;
        bool focused;
        bool heard;
        bool focusAsked;
    } cases[] = {
        {false, false, true, false},
        {false, true, true, false},
        {true, false, true, true},
        {true, true, false, true},
    };
    for (const auto& c : cases) {
        ReactionsRig rig;
        rig.settings().setRespectFocusMode(c.respect);
        rig.focus->focused = c.focused;
        CompletionSettings& completion = rig.settings().completionSettings();
        completion.setDisplayBehavior(CompletionBehavior::PlayAnimation);
        completion.setShowNotification(true);
        bringTo(rig, TimerMode::Completed);
        ReactionsRig::deliver();
        const auto label = ::testing::Message() << "respect " << c.respect << " focused " << c.focused;
        EXPECT_EQ(rig.sounds->played.size(), c.heard ? 1 : 0) << label;
        EXPECT_EQ(rig.posts->size(), c.heard ? 1u : 0u) << label;
        EXPECT_TRUE(rig.model().animationPlayer().isPlaying()) << label;
        EXPECT_EQ(rig.focus->asks > 0, c.focusAsked) << label;
    }
}

// With notifications off, the completion sound still plays once with the sound chosen by default.
// A behaviour other than PlayAnimation leaves the animation stopped.
TEST(CompletionRoadTest, NoNotificationWhenTurnedOffAndNoAnimationForOtherBehaviours)
{
    ReactionsRig rig;
    rig.settings().completionSettings().setShowNotification(false);
    rig.settings().completionSettings().setDisplayBehavior(CompletionBehavior::ShowCheckmark);
    bringTo(rig, TimerMode::Completed);
    ReactionsRig::deliver();
    EXPECT_TRUE(rig.posts->empty());
    EXPECT_EQ(rig.sounds->played.size(), 1);
    EXPECT_FALSE(rig.model().animationPlayer().isPlaying());
}

// The run ends while the program is closed, an hour of wall time later. The Completed mode that
// the rebuilt rig restores comes from the store rather than a live change, so it must not announce
// anything.
TEST(CompletionRoadTest, AStateRestoredCompletedAnnouncesNothing)
{
    ReactionsRig rig;
    rig.engine().start();
    rig.close();
    rig.clock.advance(3600);
    rig.build();
    ASSERT_EQ(rig.mode(), TimerMode::Completed);
    ReactionsRig::deliver();
    EXPECT_TRUE(rig.sounds->played.isEmpty());
    EXPECT_TRUE(rig.posts->empty());
}

TEST(CompletionRoadTest, LeavingCompletedStopsTheAnimation)
{
    ReactionsRig rig;
    rig.settings().completionSettings().setDisplayBehavior(CompletionBehavior::PlayAnimation);
    // With loops on, the animation would keep playing by itself, so only leaving Completed can be
    // what stops it.
    rig.settings().completionSettings().setAnimationLoopsEnabled(true);
    bringTo(rig, TimerMode::Completed);
    ASSERT_TRUE(rig.model().animationPlayer().isPlaying());
    rig.engine().reset();
    EXPECT_FALSE(rig.model().animationPlayer().isPlaying());
    // Stopping also clears the frame, so nothing stale stays on screen.
    EXPECT_TRUE(rig.model().animationPlayer().currentFrame().isNull());
}

TEST(CompletionRoadTest, PhaseSoundsOfTheSessionsPassTheFocusGate)
{
    for (const bool focused : {false, true}) {
        ReactionsRig rig;
        rig.settings().setRespectFocusMode(true);
        rig.focus->focused = focused;
        rig.model().pomodoro().start();
        // Ticking by the remaining time carries the engine to the end of the first phase.
        rig.tickAfter(rig.engine().state().remaining());
        // The phase's end also passes the completion road, whose sound is silent here.
        rig.sounds->played.removeAll(CompletionSound::None);
        EXPECT_EQ(rig.sounds->played, focused ? QList<CompletionSound>{} : QList{CompletionSound::Ping})
            << "focused " << focused;
    }
}

TEST(TickRoadTest, TicksAreSpacedByAMonotonicClock)
{
    // The first tick always schedules a sound. The second schedules one only when the monotonic
    // step is above half a second: 1.0 gives 2, 0.4 gives 1, and exactly 0.5 gives 1, so the bound
    // is strict. The wall-clock step is ignored, whether it is minus an hour or plus thirty
    // seconds.
    const struct {
        const char* name;
        double monotonicStep; // between the two ticks of the engine
        double wallStep;
        int ticks;
    } cases[] = {
        {"a second apart", 1.0, 1.0, 2},
        {"0.4 s apart", 0.4, 0.4, 1},
        {"exactly 0.5 s apart", 0.5, 0.5, 1},
        {"wall clock set back an hour", 1.0, -3600, 2},
        {"wall clock jumps ahead but little time passed", 0.2, 30, 1},
    };
    for (const auto& c : cases) {
        ReactionsRig rig;
        rig.settings().completionSettings().setTickStyle(TickStyle::Mechanical);
        rig.engine().start();
        // This first tick schedules one sound. Then the case's steps move both clocks, and the
        // ticker is fired by hand for the second tick.
        rig.tickAfter(1);
        rig.clock.advance(c.wallStep);
        rig.monotonic += c.monotonicStep;
        rig.ticker->fire();
        ReactionsRig::deliver();
        EXPECT_EQ(*rig.tickSchedules, c.ticks) << c.name;
    }
}

TEST(TickRoadTest, OnlyTheRunningDirectionsOwnValueTicks)
{
    // Three ticks a second apart each schedule a sound in either direction, unless the style is
    // None or the focus gate holds them back, which the last case shows with 0.
    const struct {
        TimerDirection direction;
        TickStyle style;
        bool focused;
        int ticks;
    } cases[] = {
        {TimerDirection::Countdown, TickStyle::Soft, false, 3},
        {TimerDirection::CountUp, TickStyle::Digital, false, 3},
        {TimerDirection::Countdown, TickStyle::None, false, 0},
        {TimerDirection::CountUp, TickStyle::Soft, true, 0},
    };
    for (const auto& c : cases) {
        ReactionsRig rig;
        rig.settings().setRespectFocusMode(true);
        rig.focus->focused = c.focused;
        rig.settings().completionSettings().setTickStyle(c.style);
        rig.engine().switchDirection(c.direction);
        rig.engine().start();
        for (int i = 0; i < 3; ++i)
            rig.tickAfter(1);
        EXPECT_EQ(*rig.tickSchedules, c.ticks) << int(c.direction) << " " << int(c.style);
    }
}

// Every rig starts with prevention on. Turning it on while paused begins nothing until a run. A
// failed release on pause leaves prevention active, and reset tries again, giving two releases.
TEST(SleepRoadTest, FollowsTheModeAndTheSetting)
{
    const struct {
        const char* name;
        std::function<void(ReactionsRig&)> steps;
        bool active;
        int begins;
        int releases;
    } cases[] = {
        {"runs with the setting on", [](auto& r) { r.engine().start(); }, true, 1, 0},
        {"setting off",
         [](auto& r) {
             r.settings().setPreventSleepWhileRunning(false);
             r.engine().start();
         },
         false, 0, 0},
        {"pause releases",
         [](auto& r) {
             r.engine().start();
             r.engine().pause();
         },
         false, 1, 1},
        {"turned on while paused waits for the run",
         [](auto& r) {
             r.settings().setPreventSleepWhileRunning(false);
             r.engine().start();
             r.engine().pause();
             r.settings().setPreventSleepWhileRunning(true);
         },
         false, 0, 0},
        {"turned on while running",
         [](auto& r) {
             r.settings().setPreventSleepWhileRunning(false);
             r.engine().start();
             r.settings().setPreventSleepWhileRunning(true);
         },
         true, 1, 0},
        {"turned off while running releases",
         [](auto& r) {
             r.engine().start();
             r.settings().setPreventSleepWhileRunning(false);
         },
         false, 1, 1},
        {"a failed release is tried again",
         [](auto& r) {
             r.sleep->releaseSucceeds = false;
             r.engine().start();
             r.engine().pause();
             r.sleep->releaseSucceeds = true;
             r.engine().reset();
         },
         false, 1, 2},
    };
    for (const auto& c : cases) {
        ReactionsRig rig;
        rig.settings().setPreventSleepWhileRunning(true);
        c.steps(rig);
        EXPECT_EQ(rig.sleep->active, c.active) << c.name;
        EXPECT_EQ(rig.sleep->begins, c.begins) << c.name;
        EXPECT_EQ(rig.sleep->releases, c.releases) << c.name;
    }
}

// Before the relaunch the first sleep fake did begin, but build puts a fresh fake in its place.
// Its zero begins therefore show only that the paused state restored at launch starts nothing.
TEST(SleepRoadTest, TheStateAtLaunchIsNotApplied)
{
    ReactionsRig rig([](platform::UserDefaults& defaults) {
        defaults.setBool(QStringLiteral("com.morrowfen.kelvane.behavior.preventSleep"), true);
    });
    rig.engine().start();
    rig.close();
    rig.build(); // comes back paused
    EXPECT_EQ(rig.sleep->begins, 0);
}

// The setting starts off, so the launch shows nothing. The two toggles give a show and then a
// hide.
TEST(SwitchRoadTest, TheFloatingPanelFollowsItsSetting)
{
    ReactionsRig rig;
    EXPECT_TRUE(rig.floatingPanel->calls.empty());
    for (int i = 0; i < 2; ++i)
        rig.settings().setFloatingDisplayEnabled(!rig.settings().floatingDisplayEnabled());
    EXPECT_EQ(rig.floatingPanel->calls, (std::vector<bool>{true, false}));

    rig.settings().setFloatingDisplayEnabled(true);
    // The rebuild makes a fresh panel fake, so its single entry is the show made at launch.
    rig.build();
    EXPECT_EQ(rig.floatingPanel->calls, std::vector<bool>{true}) << "shown at launch when it was on";
}

// Launch may or may not have enabled the shortcuts, so the expectation starts from what launch
// recorded. The repeated true adds no second enable, and the false and true after it give a
// disable and an enable.
TEST(SwitchRoadTest, ShortcutsAreWatchedOnlyWhileTurnedOn)
{
    ReactionsRig rig;
    const std::vector<bool> atLaunch = rig.hotkeys->calls;
    rig.settings().setGlobalShortcutsEnabled(true);
    rig.settings().setGlobalShortcutsEnabled(true);
    rig.settings().setGlobalShortcutsEnabled(false);
    rig.settings().setGlobalShortcutsEnabled(true);
    std::vector<bool> expected = atLaunch;
    if (atLaunch.empty())
        expected.push_back(true);
    expected.insert(expected.end(), {false, true});
    EXPECT_EQ(rig.hotkeys->calls, expected);
}

TEST(SwitchRoadTest, TheShortcutsActThroughThePerformer)
{
    const struct {
        const char* name;
        // A pointer to a const member function of rig::Hotkeys chooses which shortcut each case
        // presses.
        void (rig::Hotkeys::*press)() const;
        TimerMode from;
        TimerMode to;
    } cases[] = {
        {"toggle, idle", &rig::Hotkeys::pressToggle, TimerMode::Idle, TimerMode::Running},
        {"reset, paused", &rig::Hotkeys::pressReset, TimerMode::Paused, TimerMode::Idle},
    };
    for (const auto& c : cases) {
        ReactionsRig rig;
        bringTo(rig, c.from);
        (rig.hotkeys->*c.press)();
        EXPECT_EQ(rig.mode(), c.to) << c.name;
    }
}

} // namespace
