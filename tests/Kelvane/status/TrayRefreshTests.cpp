// SPDX-License-Identifier: GPL-3.0-or-later
// How the controller keeps the tray's picture and tooltip up to date with the
// model, and that the model it builds keeps its state in the given store.
#include "ControllerRig.h"

#include <gtest/gtest.h>

namespace {

TEST(RefreshRoadTest, ChangesRedrawAtOnceThenAtMostOncePerWindow)
{
    ControllerRig rig;
    const auto ticks = [&] { return rig.controller->refreshTrigger().tick(); };
    const auto start = ticks();
    rig.engine().selectPreset(QStringLiteral("preset.quick-10"));
    EXPECT_EQ(ticks(), start + 1);
    rig.engine().selectPreset(QStringLiteral("preset.deep-45"));
    rig.settings().setShowLeadingZero(true);
    EXPECT_EQ(ticks(), start + 1) << "held until the window closes";
    rig.pendingTimer(StatusItemController::refreshWindow)->fire();
    EXPECT_EQ(ticks(), start + 2) << "the held changes, merged";
    EXPECT_EQ(rig.pendingTimer(StatusItemController::refreshWindow), nullptr) << "nothing waits: the timer sleeps";
}

// A tick is drawn when it changes what the picture shows, at the tick itself:
// each second with seconds shown, only the minute's change without.
TEST(RefreshRoadTest, ATickReachesTheTrayAtOnceWhenItChangesThePicture)
{
    const struct {
        TimeFormat format;
        int sendsOverSixtyTicks;
    } cases[] = {{TimeFormat::Standard, 60}, {TimeFormat::Minimal, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        ControllerRig rig;
        rig.settings().setTimeFormat(c.format);
        rig.engine().start();
        // The start came within the window of the setting's redraw.
        rig.pendingTimer(StatusItemController::refreshWindow)->fire();
        rig.tickAfter(0.5); // off the minute's edge
        const int sends = rig.statusItem->imageSends;
        for (int tick = 0; tick < 60; ++tick)
            rig.tickAfter(1);
        EXPECT_EQ(rig.statusItem->imageSends, sends + c.sendsOverSixtyTicks);
    }
}

TEST(RefreshRoadTest, AnUnchangedPictureIsNotSentAgain)
{
    ControllerRig rig;
    const int sends = rig.statusItem->imageSends;
    rig.settings().setGlobalShortcutsEnabled(false); // a change that draws the same
    EXPECT_EQ(rig.statusItem->imageSends, sends);
    rig.engine().selectPreset(QStringLiteral("preset.deep-45"));
    rig.pendingTimer(StatusItemController::refreshWindow)->fire();
    EXPECT_EQ(rig.statusItem->imageSends, sends + 1);
}

// Every store of what the tray draws redraws it: the look, the colours and,
// once a countdown has ended, what the end shows.
TEST(RefreshRoadTest, EachStoreOfTheLookRedrawsTheTray)
{
    const struct {
        const char* name;
        std::function<void(ControllerRig&)> change;
    } rows[] = {
        {"display mode",
         [](ControllerRig& rig) { rig.settings().setMenuBarDisplayMode(MenuBarDisplayMode::IconOnly); }},
        {"digit colour",
         [](ControllerRig& rig) { rig.settings().colorManager().selectDigitPreset(QStringLiteral("amber")); }},
        {"completion look",
         [](ControllerRig& rig) {
             rig.settings().completionSettings().setDisplayBehavior(CompletionBehavior::FreezeAtZero);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ControllerRig rig;
        rig.settings().completionSettings().setDisplayBehavior(CompletionBehavior::ShowCheckmark);
        bringTo(rig, TimerMode::Completed);
        const auto endWindows = [&] {
            for (ManualOneShotTimer* timer : rig.timers) {
                if (timer->isPending() && timer->delay == StatusItemController::refreshWindow)
                    timer->fire();
            }
        };
        endWindows();
        endWindows(); // a quiet one, after the held changes
        const int sends = rig.statusItem->imageSends;
        row.change(rig);
        endWindows();
        EXPECT_EQ(rig.statusItem->imageSends, sends + 1);
    }
}

TEST(RefreshRoadTest, TheTooltipIsTheAccessibleLabel)
{
    ControllerRig rig;
    EXPECT_EQ(rig.statusItem->toolTip(), QStringLiteral("Timer ready: 25 minutes 0 seconds"));
    rig.engine().start();
    EXPECT_EQ(rig.statusItem->toolTip(), QStringLiteral("Timer running: 25 minutes 0 seconds remaining"));
}

TEST(RefreshRoadTest, ABlinkingCompletionRedrawsTheTrayByItself)
{
    ControllerRig rig;
    rig.settings().completionSettings().setDisplayBehavior(CompletionBehavior::BlinkDots);
    rig.engine().start();
    rig.tickAfter(rig.engine().state().remaining());
    for (ManualOneShotTimer* timer : rig.timers) {
        if (timer->isPending() && timer->delay == StatusItemController::refreshWindow)
            timer->fire();
    }
    const int sends = rig.statusItem->imageSends;
    // Every pending timer now is the look's own: fire them over a second or so.
    for (int step = 0; step < 4; ++step) {
        rig.clock.advance(0.5);
        for (ManualOneShotTimer* timer : rig.timers) {
            if (timer->isPending() && timer->delay != StatusItemController::clickHintDelay
                && timer->delay != StatusItemController::refreshWindow)
                timer->fire();
        }
    }
    EXPECT_GT(rig.statusItem->imageSends, sends);
}

TEST(ControllerModelTest, SessionsKeepTheirStateInTheControllersStore)
{
    ControllerRig rig;
    rig.model().pomodoro().start();
    EXPECT_TRUE(rig.defaults->boolValue(QStringLiteral("com.morrowfen.kelvane.pomodoro.active")));
}

} // namespace
