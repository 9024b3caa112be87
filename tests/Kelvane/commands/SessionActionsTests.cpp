// SPDX-License-Identifier: GPL-3.0-or-later
// One session at a time: what starting a custom timer, a Pomodoro or a preset
// does to the session already running.
#include "PerformerRig.h"

#include "support/SampleTimers.h"

#include <gtest/gtest.h>

namespace {

// Takes the engine, the Pomodoro session and the custom session from the rig's model when it is
// built, and stores two timers. These references are only valid until the rig builds a new model.
struct Sessions {
    PerformerRig rig;
    TimerEngine& engine = rig.engine();
    PomodoroSession& pomodoro = rig.model().pomodoro();
    CustomTimerSession& custom = rig.model().customSession();
    // Laps opens with a 120-second phase, which is what a fresh start of it loads. Other has a
    // single 45-second phase.
    CustomTimer timer = sampleTimer("Laps", {120, 60}, 2);
    CustomTimer other = sampleTimer("Other", {45}, 1);

    Sessions()
    {
        rig.model().customTimers().add(timer);
        rig.model().customTimers().add(other);
    }
    // Goes through perform, the same path as the popover's start action, rather than calling the
    // session directly.
    void startCustom(const CustomTimer& which)
    {
        rig.perform({.kind = TimerAction::Kind::StartCustomTimer, .customTimer = which});
    }
};

// Starting Laps ends the Pomodoro and loads Laps' first phase, so 120 s remain and the engine
// runs.
TEST(SessionActionsTest, StartingACustomTimerEndsAPomodoro)
{
    Sessions s;
    s.rig.perform({.kind = TimerAction::Kind::StartPomodoro});
    ASSERT_TRUE(s.pomodoro.isActive());
    s.startCustom(s.timer);
    EXPECT_FALSE(s.pomodoro.isActive());
    EXPECT_TRUE(s.custom.isActive());
    EXPECT_EQ(s.engine.state().mode(), TimerMode::Running);
    EXPECT_EQ(s.engine.state().remaining(), 120);
}

TEST(SessionActionsTest, StartingAPomodoroEndsACustomTimer)
{
    Sessions s;
    s.startCustom(s.timer);
    ASSERT_TRUE(s.custom.isActive());
    s.rig.perform({.kind = TimerAction::Kind::StartPomodoro});
    EXPECT_FALSE(s.custom.isActive());
    EXPECT_TRUE(s.pomodoro.isActive());
}

// Runs once with the timer running and once with it paused after 30 s. Starting the same timer
// again must keep the mode, the remaining time and phase 0, not restart the cycle.
TEST(SessionActionsTest, TheRunningCustomTimerIsNotStartedOver)
{
    for (const bool paused : {false, true}) {
        Sessions s;
        s.startCustom(s.timer);
        s.rig.tickAfter(30);
        if (paused)
            s.custom.pause();
        const TimerMode mode = s.engine.state().mode();
        const double remaining = s.engine.state().remaining();
        s.startCustom(s.timer);
        EXPECT_TRUE(s.custom.isActive()) << paused;
        EXPECT_EQ(s.engine.state().mode(), mode) << paused;
        EXPECT_EQ(s.engine.state().remaining(), remaining) << paused;
        EXPECT_EQ(s.custom.currentPhaseIndex(), 0) << paused;
    }
}

// A different timer is not treated as the running one: Other takes over, and its only phase loads
// 45 s.
TEST(SessionActionsTest, AnotherCustomTimerReplacesTheRunningOne)
{
    Sessions s;
    s.startCustom(s.timer);
    s.rig.tickAfter(30);
    s.startCustom(s.other);
    ASSERT_TRUE(s.custom.activeTimer());
    EXPECT_EQ(s.custom.activeTimer()->id, s.other.id);
    EXPECT_EQ(s.engine.state().remaining(), 45);
}

// A preset ends the custom cycle and loads 600 s idle. The engine is then run out and every
// pending one-shot timer is fired, so a next phase the old cycle had scheduled would show. Under a
// Pomodoro, though, choosing a preset is ignored and the duration stays as it was.
TEST(SessionActionsTest, APresetEndsACustomCycleAndIsIgnoredDuringAPomodoro)
{
    Sessions s;
    s.startCustom(s.timer);
    s.rig.perform({.kind = TimerAction::Kind::ChoosePreset, .presetID = QStringLiteral("preset.quick-10")});
    EXPECT_FALSE(s.custom.isActive());
    EXPECT_EQ(s.engine.state().mode(), TimerMode::Idle);
    EXPECT_EQ(s.engine.state().duration(), 600);
    // The ended cycle no longer loads its next phase into the plain timer.
    s.engine.start();
    s.rig.tickAfter(600);
    // Fires everything still pending, so any delayed phase change would happen before the check
    // below.
    for (ManualOneShotTimer* timer : s.rig.timers) {
        if (timer->isPending())
            timer->fire();
    }
    EXPECT_EQ(s.engine.state().mode(), TimerMode::Completed);
    EXPECT_EQ(s.engine.state().duration(), 600);

    s.rig.perform({.kind = TimerAction::Kind::StartPomodoro});
    const double duration = s.engine.state().duration();
    s.rig.perform({.kind = TimerAction::Kind::ChoosePreset, .presetID = QStringLiteral("preset.quick-5")});
    EXPECT_TRUE(s.pomodoro.isActive());
    EXPECT_EQ(s.engine.state().duration(), duration);
}

// The preset deep link takes the same road as the ChoosePreset action, so it ends the cycle too
// and loads quick-10's 600 s.
TEST(SessionActionsTest, APresetLinkEndsACustomCycleToo)
{
    Sessions s;
    s.startCustom(s.timer);
    s.rig.commands().handleDeepLink({DeepLinkAction::Kind::Preset, QStringLiteral("preset.quick-10")});
    EXPECT_FALSE(s.custom.isActive());
    EXPECT_EQ(s.engine.state().duration(), 600);
}

} // namespace
