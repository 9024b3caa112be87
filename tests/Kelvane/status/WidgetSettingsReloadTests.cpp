// SPDX-License-Identifier: GPL-3.0-or-later
// A change of what the widget shows asks the widget to reload, at most once a
// second; other settings do not.
#include "ControllerRig.h"

#include <gtest/gtest.h>

namespace {

// Counts the posts under the widget reload name that the notifier has recorded since its last
// clear. Each test clears the record first, so posts made while the rig was being built are not
// counted.
qsizetype reloads(const ControllerRig& rig)
{
    return rig.notifier.posted.count(QString(TimerCommandQueue::widgetReloadNotificationName));
}

TEST(WidgetSettingsReload, ALookChangeReloadsAtOnceAndABurstOnceMoreAfterASecond)
{
    ControllerRig rig;
    // Building the rig may already have posted reloads, so the count must start from empty here.
    rig.notifier.posted.clear();
    rig.settings().setTimeFormat(TimeFormat::Standard);
    // The settings change reaches the reload requests only once the queued events are delivered.
    // Without this call the count would still read zero.
    ControllerRig::deliver();
    EXPECT_EQ(reloads(rig), 1);

    rig.settings().setDotShape(DotShape::Square);
    ControllerRig::deliver();
    rig.settings().colorManager().setSelectedPaletteID(QStringLiteral("neon"));
    ControllerRig::deliver();
    rig.settings().completionSettings().setDisplayBehavior(CompletionBehavior::FreezeAtZero);
    ControllerRig::deliver();
    // The first look change reloaded at once and opened a window. The three changes after it fall
    // inside that window, so none of them posts yet.
    EXPECT_EQ(reloads(rig), 1) << "held back inside the window";
    // The held-back changes wait on a one-shot timer registered under settingsReloadWindow. Firing
    // it by hand stands in for the second running out, and it posts a single reload for the whole
    // burst.
    ManualOneShotTimer* window = rig.pendingTimer(WidgetReloadRequests::settingsReloadWindow);
    ASSERT_TRUE(window);
    window->fire();
    EXPECT_EQ(reloads(rig), 2) << "the burst merged into one";
}

TEST(WidgetSettingsReload, SettingsTheWidgetDoesNotReadAskForNothing)
{
    ControllerRig rig;
    rig.notifier.posted.clear();
    rig.settings().setPreventSleepWhileRunning(true);
    rig.settings().setMenuBarDisplayMode(MenuBarDisplayMode::Compact);
    rig.settings().completionSettings().setTickStyle(TickStyle::Soft);
    // Writing back the value already stored is not a change, so it must neither reload nor open a
    // window.
    rig.settings().setTimeFormat(rig.settings().timeFormat()); // unchanged
    ControllerRig::deliver();
    EXPECT_EQ(reloads(rig), 0);
    // No window timer is left pending either, so nothing would post later.
    EXPECT_FALSE(rig.pendingTimer(WidgetReloadRequests::settingsReloadWindow));
}

TEST(WidgetSettingsReload, EveryEngineChangeReloadsTheWidget)
{
    ControllerRig rig;
    rig.notifier.posted.clear();
    rig.engine().start();
    // An engine change is not held by the settings window: the reload is already recorded right
    // after start, with no delivery and no timer fired.
    EXPECT_TRUE(rig.notifier.posted.contains(TimerCommandQueue::widgetReloadNotificationName));
}

} // namespace
