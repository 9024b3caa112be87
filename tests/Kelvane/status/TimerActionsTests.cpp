// SPDX-License-Identifier: GPL-3.0-or-later
// The toggle rule and its guarded variants, by every route that uses them.
#include "ControllerRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Route = std::function<void(ControllerRig&)>;

// Puts the rig's timer in `mode` the way a user would.
void bringTo(ControllerRig& rig, TimerMode mode)
{
    // Each case drives the engine through public calls only, so the mode is reached the way a user
    // would reach it.
    switch (mode) {
    case TimerMode::Idle:
        break;
    case TimerMode::Running:
        rig.engine().start();
        break;
    case TimerMode::Paused:
        rig.engine().start();
        // The timer ticks 10 after starting and is paused only then.
        rig.tickAfter(10);
        rig.engine().pause();
        break;
    case TimerMode::Completed:
        rig.engine().start();
        // A tick of exactly the remaining time ends the countdown and gives Completed.
        rig.tickAfter(rig.engine().state().remaining());
        break;
    }
    // An ASSERT in a void helper only leaves the helper. The calling test goes on, with this
    // failure recorded.
    ASSERT_EQ(rig.mode(), mode);
}

void enqueue(ControllerRig& rig, const TimerCommand& command)
{
    // The command is processed right after it is queued, so this route acts at once like the
    // others.
    rig.queue().enqueue(command);
    rig.commands().processPendingCommands();
}

struct ToggleRoute {
    // name labels failures. onTheItem marks the clicks on the tray item itself (right, middle and
    // the menu's first entry) that must also dismiss the click hint.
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
         // An empty menu or an entry with no trigger does nothing. It then shows up as a wrong
         // mode instead of a crash.
         if (!entries.isEmpty() && entries.first().trigger)
             entries.first().trigger();
     },
     true},
    {"shortcut", [](ControllerRig& rig) { rig.hotkeys->pressToggle(); }},
    {"deep link",
     [](ControllerRig& rig) {
         // The toggle link carries no argument.
         rig.commands().handleDeepLink({DeepLinkAction::Kind::Toggle, {}});
     }},
    {"widget command", [](ControllerRig& rig) { enqueue(rig, TimerCommand::toggle()); }},
};

TEST(TimerActionsTest, EveryToggleRouteAppliesTheSameRule)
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
    // Every route meets every step on a fresh rig. That gives 6 × 4 = 24 rigs, none carrying a
    // mode over from the last.
    for (const auto& route : toggleRoutes) {
        for (const auto& step : rule) {
            ControllerRig rig;
            bringTo(rig, step.from);
            route.perform(rig);
            EXPECT_EQ(rig.mode(), step.to) << route.name << " from mode " << int(step.from);
        }
    }
}

TEST(TimerActionsTest, RightClickResetsACompletedTimerAndASecondOneStartsIt)
{
    ControllerRig rig;
    bringTo(rig, TimerMode::Completed);
    // The first right click turns Completed into Idle. Only the second starts a new run.
    Q_EMIT rig.statusItem->rightClicked();
    EXPECT_EQ(rig.mode(), TimerMode::Idle);
    Q_EMIT rig.statusItem->rightClicked();
    EXPECT_EQ(rig.mode(), TimerMode::Running);
}

TEST(TimerActionsTest, StartAndPauseOnlyActWhereTheyApply)
{
    // Start acts from Idle and Paused and leaves Completed as it is. Pause acts only on Running.
    // Reset brings Running and Paused back to Idle.
    const struct {
        const char* name;
        Route perform;
        TimerMode from;
        TimerMode to;
    } cases[] = {
        {"start link, idle",
         [](auto& r) {
             r.commands().handleDeepLink({DeepLinkAction::Kind::Start, {}});
         },
         TimerMode::Idle, TimerMode::Running},
        {"start link, paused",
         [](auto& r) {
             r.commands().handleDeepLink({DeepLinkAction::Kind::Start, {}});
         },
         TimerMode::Paused, TimerMode::Running},
        {"start link, completed",
         [](auto& r) {
             r.commands().handleDeepLink({DeepLinkAction::Kind::Start, {}});
         },
         TimerMode::Completed, TimerMode::Completed},
        {"start command, running", [](auto& r) { enqueue(r, TimerCommand::start()); }, TimerMode::Running,
         TimerMode::Running},
        {"start command, paused", [](auto& r) { enqueue(r, TimerCommand::start()); }, TimerMode::Paused,
         TimerMode::Running},
        {"pause link, running",
         [](auto& r) {
             r.commands().handleDeepLink({DeepLinkAction::Kind::Pause, {}});
         },
         TimerMode::Running, TimerMode::Paused},
        {"pause link, idle",
         [](auto& r) {
             r.commands().handleDeepLink({DeepLinkAction::Kind::Pause, {}});
         },
         TimerMode::Idle, TimerMode::Idle},
        {"pause command, completed", [](auto& r) { enqueue(r, TimerCommand::pause()); }, TimerMode::Completed,
         TimerMode::Completed},
        {"reset link, running",
         [](auto& r) {
             r.commands().handleDeepLink({DeepLinkAction::Kind::Reset, {}});
         },
         TimerMode::Running, TimerMode::Idle},
        {"reset shortcut, paused", [](auto& r) { r.hotkeys->pressReset(); }, TimerMode::Paused, TimerMode::Idle},
    };
    for (const auto& c : cases) {
        ControllerRig rig;
        bringTo(rig, c.from);
        c.perform(rig);
        EXPECT_EQ(rig.mode(), c.to) << c.name;
    }
}

TEST(TimerActionsTest, PresetLinksSelectOnlyKnownPresetsAndNeverStart)
{
    // The preset ids are matched exactly, so "PRESET.QUICK-10" is refused. An unknown id keeps the
    // preset selected before.
    const struct {
        QString id;
        std::optional<QString> selected; // none: unchanged from the default
    } cases[] = {
        {QStringLiteral("preset.quick-10"), QStringLiteral("preset.quick-10")},
        {QStringLiteral("preset.custom"), QStringLiteral("preset.custom")},
        {QStringLiteral("preset.nope"), std::nullopt},
        {QStringLiteral("PRESET.QUICK-10"), std::nullopt},
    };
    for (const auto& c : cases) {
        ControllerRig rig;
        const auto before = rig.engine().state().selectedPresetID();
        rig.commands().handleDeepLink({DeepLinkAction::Kind::Preset, c.id});
        // The expected id is the given one when it is accepted, otherwise the one read before.
        EXPECT_EQ(rig.engine().state().selectedPresetID(), c.selected.has_value() ? c.selected : before)
            << c.id.toStdString();
        // Selecting a preset by link never starts the timer.
        EXPECT_EQ(rig.mode(), TimerMode::Idle) << c.id.toStdString();
    }
}

TEST(TimerActionsTest, SettingsAndOpenLinks)
{
    ControllerRig rig;
    // The Open link leaves the settings window unshown. Only the Settings link shows it, once.
    rig.commands().handleDeepLink({DeepLinkAction::Kind::Open, {}});
    EXPECT_EQ(rig.settingsWindow->shows, 0);
    rig.commands().handleDeepLink({DeepLinkAction::Kind::Settings, {}});
    EXPECT_EQ(rig.settingsWindow->shows, 1);
}

TEST(TimerActionsTest, CustomDurationAnswersAreHeldToOneToOneHundredEightyMinutes)
{
    // Each answer maps to the seconds the engine stores. "25" gives 1500. "", "abc", "0" and "-5"
    // fall to the one-minute floor of 60. "500" and the 20-digit number are held at 180 × 60 =
    // 10800. " 7 " gives 420. "3.7" gives 180, whole minutes only. "12 minutes" gives 720.
    // nullopt, a cancel, changes nothing.
    const struct {
        std::optional<QString> answer;
        std::optional<double> seconds; // none: nothing changes
    } cases[] = {
        {QStringLiteral("25"), 1500},        {QStringLiteral(""), 60},
        {QStringLiteral("abc"), 60},         {QStringLiteral("0"), 60},
        {QStringLiteral("-5"), 60},          {QStringLiteral("500"), 10800},
        {QStringLiteral(" 7 "), 420},        {QStringLiteral("3.7"), 180},
        {QStringLiteral("12 minutes"), 720}, {QStringLiteral("99999999999999999999"), 10800},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ControllerRig rig;
        // quick-10 is selected first, so an accepted answer shows as a switch to preset.custom.
        rig.engine().selectPreset(QStringLiteral("preset.quick-10"));
        const double before = rig.engine().customDuration();
        rig.prompt->answer = c.answer;
        rig.commands().handleDeepLink({DeepLinkAction::Kind::Custom, {}});
        // handleDeepLink returns before the prompt is asked. The ask happens only at
        // ControllerRig::deliver().
        EXPECT_TRUE(rig.prompt->asked.empty()) << "the prompt waits for the link to return";
        ControllerRig::deliver();
        ASSERT_EQ(rig.prompt->asked.size(), 1u);
        if (c.seconds) {
            EXPECT_EQ(rig.engine().customDuration(), *c.seconds) << c.answer.value_or("none").toStdString();
            EXPECT_EQ(rig.engine().state().selectedPresetID(), QStringLiteral("preset.custom"));
            EXPECT_EQ(rig.engine().state().duration(), *c.seconds);
        } else {
            EXPECT_EQ(rig.engine().customDuration(), before);
            EXPECT_EQ(rig.engine().state().selectedPresetID(), QStringLiteral("preset.quick-10"));
        }
        // Setting a custom length never starts the timer.
        EXPECT_EQ(rig.mode(), TimerMode::Idle);
    }
}

TEST(TimerActionsTest, CommandsQueuedWhileTheLengthIsAskedWaitForTheAnswer)
{
    ControllerRig rig;
    // holdOpen keeps the prompt open after it is asked. finish() gives the set answer later.
    rig.prompt->holdOpen = true;
    rig.prompt->answer = QStringLiteral("5");
    rig.commands().handleDeepLink({DeepLinkAction::Kind::Custom, {}});
    ControllerRig::deliver();
    ASSERT_TRUE(rig.prompt->isOpen());
    rig.queue().enqueue(TimerCommand::toggle());
    ControllerRig::deliver();
    // The queued toggle must not run while the prompt is open.
    EXPECT_EQ(rig.mode(), TimerMode::Idle) << "nothing starts behind the prompt";

    rig.prompt->finish();
    ControllerRig::deliver();
    // The answer "5" becomes 300 seconds, and the held toggle then starts a run of that length.
    EXPECT_EQ(rig.engine().customDuration(), 300);
    EXPECT_EQ(rig.mode(), TimerMode::Running) << "the held toggle, on the length just entered";
    EXPECT_EQ(rig.engine().state().duration(), 300);
}

TEST(TimerActionsTest, ASecondAskForTheLengthBringsTheOpenPromptForward)
{
    ControllerRig rig;
    rig.prompt->holdOpen = true;
    rig.commands().handleDeepLink({DeepLinkAction::Kind::Custom, {}});
    ControllerRig::deliver();
    // A second ask while the prompt is open only raises it. raises counts this once, and asked
    // stays at one.
    rig.commands().askCustomDuration();
    rig.queue().enqueue(TimerCommand::selectPreset(QStringLiteral("preset.custom")));
    ControllerRig::deliver();
    EXPECT_EQ(rig.prompt->asked.size(), 1u);
    EXPECT_EQ(rig.prompt->raises, 1) << "the queued one waits for the answer";
    rig.prompt->finish();
    // After finish, one deliver runs the held queue, and its selectPreset of preset.custom asks
    // for the length. A second deliver opens that new prompt.
    ControllerRig::deliver(); // the held drain
    ControllerRig::deliver(); // the prompt it asks for
    EXPECT_EQ(rig.prompt->asked.size(), 2u) << "then asks again";
}

TEST(TimerActionsTest, CustomDurationFieldStartsAtTheWholeMinutesOfTheCustomLength)
{
    ControllerRig rig;
    // 150 seconds is 2.5 minutes, so the field opens at 2, the whole minutes.
    rig.engine().updateCustomDuration(150);
    rig.commands().askCustomDuration();
    ControllerRig::deliver();
    EXPECT_EQ(rig.prompt->asked, std::vector<int>{2});
}

TEST(TimerActionsTest, LeftClickOpensAndClosesThePopoverWithFreshContent)
{
    ControllerRig rig;
    // 30 seconds would round down to 0 minutes, but the popover shows at least 1.
    rig.engine().updateCustomDuration(30);
    Q_EMIT rig.statusItem->leftClicked();
    ASSERT_TRUE(rig.popover->shown);
    EXPECT_EQ(rig.popover->content->customMinutes, 1) << "at least one minute";
    EXPECT_EQ(rig.popover->lastAnchor, rig.statusItem->anchorRect());

    Q_EMIT rig.statusItem->leftClicked();
    EXPECT_FALSE(rig.popover->shown);

    rig.engine().updateCustomDuration(45 * 60);
    Q_EMIT rig.statusItem->leftClicked();
    // The popover is built anew on each opening: two openings give two builds, and the second
    // shows the new 45 minutes.
    EXPECT_EQ(rig.popover->builds, 2);
    EXPECT_EQ(rig.popover->content->customMinutes, 45);
}

TEST(TimerActionsTest, PopoverClosuresReachTheController)
{
    ControllerRig rig;
    Q_EMIT rig.statusItem->leftClicked();
    // The content is copied, so its closures are called here outside the popover.
    const PopoverContent content = *rig.popover->content;

    content.onToggleFloatingDisplay();
    EXPECT_TRUE(rig.settings().floatingDisplayEnabled());
    content.onOpenSettings();
    // Opening settings from the popover also closes the popover.
    EXPECT_FALSE(rig.popover->shown);
    EXPECT_EQ(rig.settingsWindow->shows, 1);
    content.onCheckForUpdates();
    EXPECT_EQ(rig.updates->checks, 1);
    content.onQuit();
    EXPECT_EQ(rig.quits, 1);

    // After the controller is destroyed, a kept closure does nothing, and quits stays at 1.
    rig.controller.reset();
    content.onQuit(); // the controller is gone: nothing happens
    EXPECT_EQ(rig.quits, 1);
}

TEST(TimerActionsTest, ABuildThatCannotCheckForUpdatesOffersNoCheck)
{
    ControllerRig rig;
    rig.updates->canCheck = false;
    Q_EMIT rig.statusItem->leftClicked();
    // With checks impossible, the closure is left empty, so the popover can test it and offer no
    // entry.
    EXPECT_FALSE(rig.popover->content->onCheckForUpdates);
}

TEST(TimerActionsTest, CheckingForUpdatesClearsTheFlagFirst)
{
    ControllerRig rig;
    rig.updates->setUpdateAvailable(true);
    EXPECT_TRUE(rig.controller->updateAvailable());
    rig.controller->checkForUpdates();
    // Once checkForUpdates returns, the flag is already false, and the check has run once.
    EXPECT_FALSE(rig.controller->updateAvailable());
    EXPECT_EQ(rig.updates->checks, 1);
}

TEST(TimerActionsTest, AnUpdateFlagChangeRebuildsOnlyAClosedPopover)
{
    ControllerRig rig;
    Q_EMIT rig.statusItem->leftClicked();
    rig.updates->setUpdateAvailable(true);
    ASSERT_TRUE(rig.popover->content);
    // An open popover keeps the content it was built with.
    EXPECT_FALSE(rig.popover->content->updateAvailable) << "an open popover keeps its content";

    Q_EMIT rig.statusItem->leftClicked(); // closes
    // A new opening builds fresh content that carries the flag.
    Q_EMIT rig.statusItem->leftClicked(); // opens anew
    EXPECT_TRUE(rig.popover->content->updateAvailable);
}

TEST(TimerActionsTest, TheClickHintShowsOnceAfterTheFirstLaunch)
{
    ControllerRig rig;
    // The hint waits on a one-shot timer of clickHintDelay and has not shown before it fires.
    ManualOneShotTimer* hint = rig.pendingTimer(StatusItemController::clickHintDelay);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(rig.clickHint->shows, 0);
    hint->fire();
    EXPECT_EQ(rig.clickHint->shows, 1);
    // The first showing records that the hint was seen.
    EXPECT_TRUE(rig.settings().hasSeenClickHint());

    // After rig.build(), firing the new hint timer shows nothing, because the hint was already
    // seen.
    rig.build();
    rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
    EXPECT_EQ(rig.clickHint->shows, 0);
}

// Where no click elsewhere can be heard, the item's own click still closes
// the card, once it has done what it does.
TEST(TimerActionsTest, AClickOnTheItemClosesTheClickHintAfterActing)
{
    // Only the routes on the item dismiss the hint, and the mode read at dismissal must already be
    // Running. The action comes first, then the close. The shortcut, link and widget routes leave
    // the card alone.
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

    ControllerRig rig;
    rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
    bool popoverShownWhenClosed = false;
    rig.clickHint->onDismiss = [&] { popoverShownWhenClosed = rig.popover->isShown(); };
    // The left click also dismisses the hint, but only once the popover is already showing.
    Q_EMIT rig.statusItem->leftClicked();
    EXPECT_EQ(rig.clickHint->dismissals, 1);
    EXPECT_TRUE(popoverShownWhenClosed) << "closed before the left click opened the popover";
}

TEST(TimerActionsTest, TheClickHintSaysWhatTheHostDoesWithTheClicks)
{
    for (const auto scheme : {platform::ClickScheme::Standard, platform::ClickScheme::MenuOnEitherClick}) {
        ControllerRig rig;
        // The scheme is read from the status item when the hint timer fires and is passed to the
        // hint as it is.
        rig.statusItem->scheme = scheme;
        rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
        EXPECT_EQ(rig.clickHint->scheme, scheme);
    }
}

TEST(TimerActionsTest, TheClickHintFollowsTheItemIntoATrayThatCameUpLater)
{
    ControllerRig rig;
    rig.pendingTimer(StatusItemController::clickHintDelay)->fire();
    ASSERT_EQ(rig.clickHint->shows, 1);
    // When the item reports a new place, a shown hint moves once, to the item's current anchor
    // rectangle.
    Q_EMIT rig.statusItem->placeChanged();
    ASSERT_EQ(rig.clickHint->moves.size(), 1u);
    EXPECT_EQ(rig.clickHint->moves.front(), rig.statusItem->anchorRect());
}

// A tray that paints the icon at its own size gets one picture of that size.
TEST(TimerActionsTest, ATrayThatTellsItsSizeGetsOnePictureOfIt)
{
    ControllerRig rig;
    const auto sides = [&] {
        QList<int> found;
        for (const QImage& image : rig.statusItem->images())
            found << image.width();
        return found;
    };
    // Until the tray tells its size, the item carries pictures 16, 22 and 44 wide.
    EXPECT_EQ(sides(), (QList<int>{16, 22, 44}));
    rig.statusItem->setCellPixels(24);
    Q_EMIT rig.statusItem->cellPixelsChanged();
    // Once the tray reports 24, only one picture, 24 wide, is sent.
    EXPECT_EQ(sides(), QList<int>{24});
}

} // namespace
