// SPDX-License-Identifier: GPL-3.0-or-later
// The tray item's controller: every road to the toggle rule, the popover it
// opens and the closures it hands it, updates, the first-run card and the
// pictures it sends.
#include "ControllerRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Route = std::function<void(ControllerRig&)>;

// The command is queued and then processed at once, so the test sees its effect without waiting.
void enqueue(ControllerRig& rig, const TimerCommand& command)
{
    rig.queue().enqueue(command);
    rig.commands().processPendingCommands();
}

// onTheItem marks routes that start with the tray item itself. The click hint test expects only
// those to close the hint.
struct ToggleRoute {
    const char* name;
    Route perform;
    bool onTheItem = false;
};

const ToggleRoute toggleRoutes[] = {
    {"right click", [](ControllerRig& rig) { Q_EMIT rig.statusItem->rightClicked(); }, true},
    {"middle click", [](ControllerRig& rig) { Q_EMIT rig.statusItem->middleClicked(); }, true},
    {"tray menu's first entry",
     [](ControllerRig& rig) {
         const auto entries = rig.statusItem->menuEntries();
         // With no menu entries or no trigger, the route does nothing, and the rule test then
         // fails on the unchanged mode.
         if (!entries.isEmpty() && entries.first().trigger)
             entries.first().trigger();
     },
     true},
    {"shortcut", [](ControllerRig& rig) { rig.hotkeys->pressToggle(); }},
    {"deep link",
     [](ControllerRig& rig) {
         rig.commands().handleDeepLink({DeepLinkAction::Kind::Toggle, {}});
     }},
    {"widget command", [](ControllerRig& rig) { enqueue(rig, TimerCommand::toggle()); }},
};

// Every route must apply the same four transitions. A fresh rig for each pair keeps state from one
// pair out of the next.
TEST(StatusItemControllerTest, EveryToggleRouteAppliesTheSameRule)
{
    const struct {
        TimerMode from;
        TimerMode to;
    } rule[] = {
        {TimerMode::Idle, TimerMode::Running},
        {TimerMode::Running, TimerMode::Paused},
        {TimerMode::Paused, TimerMode::Running},
        {TimerMode::Completed, TimerMode::Idle},
    };
    for (const auto& route : toggleRoutes) {
        for (const auto& step : rule) {
            ControllerRig rig;
            bringTo(rig, step.from);
            route.perform(rig);
            EXPECT_EQ(rig.mode(), step.to) << route.name << " from mode " << int(step.from);
        }
    }
}

// A completed timer takes two right clicks to start again: Completed to Idle, then Idle to
// Running.
TEST(StatusItemControllerTest, RightClickResetsACompletedTimerAndASecondOneStartsIt)
{
    ControllerRig rig;
    bringTo(rig, TimerMode::Completed);
    Q_EMIT rig.statusItem->rightClicked();
    EXPECT_EQ(rig.mode(), TimerMode::Idle);
    Q_EMIT rig.statusItem->rightClicked();
    EXPECT_EQ(rig.mode(), TimerMode::Running);
}

// A 30-second custom duration shows as 1 minute, and 45 * 60 seconds shows as 45. A builds count
// of 2 after reopening shows the content was built anew rather than reused.
TEST(StatusItemControllerTest, LeftClickOpensAndClosesThePopoverWithFreshContent)
{
    ControllerRig rig;
    rig.engine().updateCustomDuration(30);
    Q_EMIT rig.statusItem->leftClicked();
    ASSERT_TRUE(rig.popover->shown);
    EXPECT_EQ(rig.popover->content->customMinutes, 1) << "at least one minute";
    EXPECT_EQ(rig.popover->lastAnchor, rig.statusItem->anchorRect());

    Q_EMIT rig.statusItem->leftClicked();
    EXPECT_FALSE(rig.popover->shown);

    rig.engine().updateCustomDuration(45 * 60);
    Q_EMIT rig.statusItem->leftClicked();
    EXPECT_EQ(rig.popover->builds, 2);
    EXPECT_EQ(rig.popover->content->customMinutes, 45);
}

// The closures are copied out of the popover, so the copy outlives the program. After the reset,
// onQuit must not count another quit.
TEST(StatusItemControllerTest, PopoverClosuresReachTheController)
{
    ControllerRig rig;
    Q_EMIT rig.statusItem->leftClicked();
    const PopoverContent content = *rig.popover->content;

    content.onToggleFloatingDisplay();
    EXPECT_TRUE(rig.settings().floatingDisplayEnabled());
    content.onOpenSettings();
    EXPECT_FALSE(rig.popover->shown);
    EXPECT_EQ(rig.settingsWindow->shows, 1);
    content.onCheckForUpdates();
    EXPECT_EQ(rig.updates->checks, 1);
    content.onQuit();
    EXPECT_EQ(rig.quits, 1);

    rig.program.reset();
    content.onQuit(); // the controller is gone: nothing happens
    EXPECT_EQ(rig.quits, 1);
}

// With no way to check, the update closure is left empty, which the popover can test for.
TEST(StatusItemControllerTest, ABuildThatCannotCheckForUpdatesOffersNoCheck)
{
    ControllerRig rig;
    rig.updates->canCheck = false;
    Q_EMIT rig.statusItem->leftClicked();
    EXPECT_FALSE(rig.popover->content->onCheckForUpdates);
}

// The flag must already be false once checkForUpdates returns, with exactly one check passed on to
// the updater.
TEST(StatusItemControllerTest, CheckingForUpdatesClearsTheFlagFirst)
{
    ControllerRig rig;
    rig.updates->setUpdateAvailable(true);
    EXPECT_TRUE(rig.controller->updateAvailable());
    rig.controller->checkForUpdates();
    EXPECT_FALSE(rig.controller->updateAvailable());
    EXPECT_EQ(rig.updates->checks, 1);
}

// The flag changes while the popover is open, so the content keeps the old value. Only closing and
// reopening shows the new flag.
TEST(StatusItemControllerTest, AnUpdateFlagChangeRebuildsOnlyAClosedPopover)
{
    ControllerRig rig;
    Q_EMIT rig.statusItem->leftClicked();
    rig.updates->setUpdateAvailable(true);
    ASSERT_TRUE(rig.popover->content);
    EXPECT_FALSE(rig.popover->content->updateAvailable) << "an open popover keeps its content";

    Q_EMIT rig.statusItem->leftClicked(); // closes
    Q_EMIT rig.statusItem->leftClicked(); // opens anew
    EXPECT_TRUE(rig.popover->content->updateAvailable);
}

// The hint waits on a one-shot timer and marks itself as seen. After a rebuild over the same
// store, that mark stops it from showing again.
TEST(StatusItemControllerTest, TheClickHintShowsOnceAfterTheFirstLaunch)
{
    ControllerRig rig;
    ManualOneShotTimer* hint = rig.pendingTimer(StatusItemController::clickHintDelay);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(rig.clickHint->shows, 0);
    hint->fire();
    EXPECT_EQ(rig.clickHint->shows, 1);
    EXPECT_TRUE(rig.settings().hasSeenClickHint());

    rig.build();
    rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
    EXPECT_EQ(rig.clickHint->shows, 0);
}

// Where no click elsewhere can be heard, the item's own click still closes
// the card, once it has done what it does.
TEST(StatusItemControllerTest, AClickOnTheItemClosesTheClickHintAfterActing)
{
    // Each route starts from Idle, so Running at dismissal proves the toggle acted before the hint
    // closed. Routes outside the item must leave the hint open.
    for (const auto& route : toggleRoutes) {
        ControllerRig rig;
        rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
        std::optional<TimerMode> modeWhenClosed;
        rig.clickHint->onDismiss = [&] { modeWhenClosed = rig.mode(); };
        route.perform(rig);
        EXPECT_EQ(rig.clickHint->dismissals, route.onTheItem ? 1 : 0) << route.name;
        if (route.onTheItem) {
            EXPECT_EQ(modeWhenClosed, TimerMode::Running) << route.name << ": closed before the click acted";
        }
    }

    // A left click must likewise open the popover before the hint is dismissed.
    ControllerRig rig;
    rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
    bool popoverShownWhenClosed = false;
    rig.clickHint->onDismiss = [&] { popoverShownWhenClosed = rig.popover->isShown(); };
    Q_EMIT rig.statusItem->leftClicked();
    EXPECT_EQ(rig.clickHint->dismissals, 1);
    EXPECT_TRUE(popoverShownWhenClosed) << "closed before the left click opened the popover";
}

TEST(StatusItemControllerTest, TheClickHintSaysWhatTheHostDoesWithTheClicks)
{
    // The hint reports the item's own click scheme for both schemes.
    for (const auto scheme : {platform::ClickScheme::Standard, platform::ClickScheme::MenuOnEitherClick}) {
        ControllerRig rig;
        rig.statusItem->scheme = scheme;
        rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
        EXPECT_EQ(rig.clickHint->scheme, scheme);
    }
}

TEST(StatusItemControllerTest, TheClickHintFollowsTheItemIntoATrayThatCameUpLater)
{
    ControllerRig rig;
    // Each place change moves the hint to the item's current anchor.
    rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
    ASSERT_EQ(rig.clickHint->shows, 1);
    Q_EMIT rig.statusItem->placeChanged();
    ASSERT_EQ(rig.clickHint->moves.size(), 1u);
    EXPECT_EQ(rig.clickHint->moves.front(), rig.statusItem->anchorRect());
}

// A tray that paints the icon at its own size gets one picture of that size.
TEST(StatusItemControllerTest, ATrayThatTellsItsSizeGetsOnePictureOfIt)
{
    ControllerRig rig;
    // sides lists the width of each picture last sent: three sizes while the tray gives no size,
    // and only the given size once it does.
    const auto sides = [&] {
        QList<int> found;
        for (const QImage& image : rig.statusItem->images())
            found << image.width();
        return found;
    };
    EXPECT_EQ(sides(), (QList<int>{16, 22, 44}));
    rig.statusItem->setCellPixels(24);
    Q_EMIT rig.statusItem->cellPixelsChanged();
    EXPECT_EQ(sides(), QList<int>{24});
}

} // namespace
