// SPDX-License-Identifier: GPL-3.0-or-later
// The widget's queued commands: what each does, and the three ways a drain
// starts.
#include "PerformerRig.h"

#include "support/SampleTimers.h"
#include "support/StoreFiles.h"
#include "support/WaitUntil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// Which session activeSession finds active, or None when neither is.
enum class Session { None, Pomodoro, CustomTimer };

// The state a case expects after its one command has drained. prompts counts the custom-duration
// prompt's asks, and settingsShown counts settings-window shows.
struct Outcome {
    TimerMode mode;
    std::optional<QString> preset; // none: not checked
    Session session = Session::None;
    int prompts = 0;
    int settingsShown = 0;
};

// One command under test. setup puts a fresh rig in its starting state before the command is
// queued.
struct DrainCase {
    const char* name;
    std::function<void(PerformerRig&)> setup;
    TimerCommand command;
    Outcome expected;
};

void startPomodoro(PerformerRig& rig)
{
    rig.model().pomodoro().start();
}

// The timer must be stored in the model's custom timers before the session activates it, and
// activated before it is started.
void startCustomTimer(PerformerRig& rig)
{
    const CustomTimer timer = sampleTimer(QStringLiteral("Drill"), {60, 30});
    rig.model().customTimers().add(timer);
    rig.model().customSession().activate(timer);
    rig.model().customSession().start();
}

// Ticks 5 seconds between start and pause so the engine ends Paused rather than back at Idle.
void pauseRunning(PerformerRig& rig)
{
    rig.engine().start();
    rig.tickAfter(5);
    rig.engine().pause();
}

// Ticks exactly the remaining seconds, so the engine reaches Completed and not just a later
// Running state.
void complete(PerformerRig& rig)
{
    rig.engine().start();
    rig.tickAfter(rig.engine().state().remaining());
}

// Pomodoro is checked first, so if both sessions reported active this would say Pomodoro.
Session activeSession(PerformerRig& rig)
{
    if (rig.model().pomodoro().isActive())
        return Session::Pomodoro;
    if (rig.model().customSession().isActive())
        return Session::CustomTimer;
    return Session::None;
}

// Preset ids shared by the cases. quick10 shows 600 s and deep45 shows 2700 s (45 × 60) in these
// tests, and custom is the one that asks for a length.
const QString quick10 = QStringLiteral("preset.quick-10");
const QString deep45 = QStringLiteral("preset.deep-45");
const QString custom = QStringLiteral("preset.custom");

// Several outcomes here are not what the name alone suggests. Selecting the custom preset asks
// once and leaves the default preset.classic-25 selected. An unknown id falls back to
// preset.quick-5. A switch-direction command is dropped entirely. Starting a Pomodoro while paused
// is ignored, but it works once the timer has completed.
TEST(CommandDrainTest, EachCommandDoesWhatItSays)
{
    const auto nothing = [](PerformerRig&) {};
    // A preset is only checked where an Outcome names one. preset.classic-25 is what a fresh rig
    // has selected, as the cases that leave the selection alone show.
    const DrainCase cases[] = {
        {"select preset only selects", nothing, TimerCommand::selectPreset(quick10), {TimerMode::Idle, quick10}},
        {"select preset leaves a running session",
         startPomodoro,
         TimerCommand::selectPreset(quick10),
         {TimerMode::Idle, quick10, Session::Pomodoro}},
        {"select preset ends a custom cycle",
         startCustomTimer,
         TimerCommand::selectPreset(quick10),
         {TimerMode::Idle, quick10}},
        {"select the custom preset asks first",
         nothing,
         TimerCommand::selectPreset(custom),
         {TimerMode::Idle, QStringLiteral("preset.classic-25"), Session::None, 1}},
        {"unknown preset falls back to the first",
         nothing,
         TimerCommand::selectPreset(QStringLiteral("x")),
         {TimerMode::Idle, QStringLiteral("preset.quick-5")}},
        {"enter timer mode ends Pomodoro and starts",
         startPomodoro,
         TimerCommand::enterTimerMode(deep45, true),
         {TimerMode::Running, deep45}},
        {"enter timer mode ends a custom timer",
         startCustomTimer,
         TimerCommand::enterTimerMode(quick10, false),
         {TimerMode::Idle, quick10}},
        {"enter timer mode with the custom preset asks",
         startPomodoro,
         TimerCommand::enterTimerMode(custom, true),
         {TimerMode::Idle, std::nullopt, Session::None, 1}},
        {"start custom duration", startPomodoro, TimerCommand::startCustomDuration(90), {TimerMode::Running, custom}},
        {"switch direction is dropped",
         nothing,
         TimerCommand::switchDirection(TimerDirection::CountUp),
         {TimerMode::Idle, QStringLiteral("preset.classic-25")}},
        {"toggle", nothing, TimerCommand::toggle(), {TimerMode::Running}},
        {"start while paused", pauseRunning, TimerCommand::start(), {TimerMode::Running}},
        {"pause while idle", nothing, TimerCommand::pause(), {TimerMode::Idle}},
        {"reset", complete, TimerCommand::reset(), {TimerMode::Idle}},
        {"open settings", nothing, TimerCommand::openSettings(), {TimerMode::Idle, std::nullopt, Session::None, 0, 1}},
        {"skip phase", startPomodoro, TimerCommand::skipPhase(), {TimerMode::Running, std::nullopt, Session::Pomodoro}},
        {"start Pomodoro while paused is ignored", pauseRunning, TimerCommand::startPomodoro(), {TimerMode::Paused}},
        {"start Pomodoro once completed",
         complete,
         TimerCommand::startPomodoro(),
         {TimerMode::Running, std::nullopt, Session::Pomodoro}},
        {"start Pomodoro ends an idle custom timer",
         [](PerformerRig& rig) {
             // Starting and then resetting leaves the custom session set up but the engine idle,
             // which is the state this case needs.
             startCustomTimer(rig);
             rig.engine().reset();
         },
         TimerCommand::startPomodoro(),
         {TimerMode::Running, std::nullopt, Session::Pomodoro}},
    };
    // Each case gets its own fresh rig and an in-memory store, so no case sees state left by
    // another.
    for (const auto& c : cases) {
        PerformerRig rig;
        c.setup(rig);
        rig.queue().enqueue(c.command);
        // Drains directly, the first of the three ways a drain starts; the other two are the
        // queued notification and becoming the active application.
        rig.commands().processPendingCommands();
        PerformerRig::deliver(); // lets a prompt run
        // The prompt answers at once with no answer, since the rig's prompt.answer is unset, so a
        // custom-preset case stays Idle.
        EXPECT_EQ(rig.mode(), c.expected.mode) << c.name;
        if (c.expected.preset) {
            EXPECT_EQ(rig.engine().state().selectedPresetID(), c.expected.preset) << c.name;
        }
        EXPECT_EQ(activeSession(rig), c.expected.session) << c.name;
        EXPECT_EQ(int(rig.prompt.asked.size()), c.expected.prompts) << c.name;
        EXPECT_EQ(rig.settingsWindow.shows, c.expected.settingsShown) << c.name;
        // A dropped or ignored command must still leave the queue, or it would run again on the
        // next drain.
        EXPECT_TRUE(rig.queue().pendingCommands().isEmpty()) << c.name;
    }
}

// The amount is taken as seconds and not scaled: 90 stays 90, both as the custom duration and as
// the engine's loaded duration.
TEST(CommandDrainTest, StartCustomDurationTakesTheSecondsAsGiven)
{
    PerformerRig rig;
    rig.queue().enqueue(TimerCommand::startCustomDuration(90));
    rig.commands().processPendingCommands();
    EXPECT_EQ(rig.engine().customDuration(), 90);
    EXPECT_EQ(rig.engine().state().duration(), 90);
}

// Three commands in one drain end Paused with 2700 s. That only holds if the select ran before the
// start, and the start ran before the pause, each one finishing before the next began.
TEST(CommandDrainTest, CommandsRunOldestFirstEachToTheEnd)
{
    PerformerRig rig;
    rig.queue().enqueue(TimerCommand::selectPreset(deep45));
    rig.queue().enqueue(TimerCommand::start());
    rig.queue().enqueue(TimerCommand::pause());
    rig.commands().processPendingCommands();
    EXPECT_EQ(rig.mode(), TimerMode::Paused);
    EXPECT_EQ(rig.engine().state().duration(), 2700);
}

// The notification only posts the drain. Nothing changes until posted events are delivered, so a
// command never runs from inside the notifier's call.
TEST(CommandDrainTest, TheCrossProcessNotificationDrainsOnTheNextTurn)
{
    PerformerRig rig;
    rig.queue().enqueue(TimerCommand::toggle());
    // deliver returns how many observers were reached: 1 while the performer lives, 0 after close.
    EXPECT_EQ(rig.notifier.deliver(TimerCommandQueue::queuedNotificationName), 1);
    EXPECT_EQ(rig.mode(), TimerMode::Idle) << "not inside the notification";
    PerformerRig::deliver();
    EXPECT_EQ(rig.mode(), TimerMode::Running);

    // A second notification finds the queue empty.
    rig.notifier.deliver(TimerCommandQueue::queuedNotificationName);
    // The second drain finds nothing, so the toggle is not applied twice and the timer stays
    // Running.
    PerformerRig::deliver();
    EXPECT_EQ(rig.mode(), TimerMode::Running);
}

// Only ApplicationActive drains. Inactive, hidden and suspended leave the toggle queued and the
// timer Idle.
TEST(CommandDrainTest, BecomingTheActiveApplicationDrains)
{
    const struct {
        Qt::ApplicationState state;
        bool drains;
    } cases[] = {
        {Qt::ApplicationActive, true},
        {Qt::ApplicationInactive, false},
        {Qt::ApplicationHidden, false},
        {Qt::ApplicationSuspended, false},
    };
    for (const auto& c : cases) {
        PerformerRig rig;
        rig.queue().enqueue(TimerCommand::toggle());
        rig.commands().handleApplicationStateChanged(c.state);
        // Posted events are delivered in every case, so a drain that was merely deferred would
        // still show, and a false here means no drain was asked for at all.
        PerformerRig::deliver();
        EXPECT_EQ(rig.mode() == TimerMode::Running, c.drains) << int(c.state);
    }
}

// Closing destroys the performer and the model. A later notification then reaches no observer, so
// none is left pointing at freed objects.
TEST(CommandDrainTest, NoObserverOutlivesThePerformer)
{
    PerformerRig rig;
    rig.close();
    EXPECT_EQ(rig.notifier.deliver(TimerCommandQueue::queuedNotificationName), 0);
}

// A second connection holds SQLite's write lock while the rig drains. The drain neither performs
// nor drops the two commands; it arms a retry timer with drainRetryDelay. Once the lock is gone,
// both commands run exactly once, the queue empties and no retry is left armed.
TEST(CommandDrainTest, ADrainWhileAnotherProgramHoldsTheStoreWaitsAndThenPerformsEveryCommandOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    // A file-backed store, because the in-memory default cannot be opened by a second connection;
    // isShared confirms the store is the shared kind.
    PerformerRig rig(platform::UserDefaults::openFile(path));
    ASSERT_TRUE(rig.defaults->isShared());
    rig.queue().enqueue(TimerCommand::selectPreset(quick10));
    rig.queue().enqueue(TimerCommand::toggle());

    platform::test::RawConnection other(path);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    rig.commands().processPendingCommands();
    EXPECT_EQ(rig.mode(), TimerMode::Idle);
    EXPECT_EQ(rig.queue().pendingCommands().size(), 2);
    // pendingTimer picks the most recently started one-shot timer that is still pending with
    // exactly this delay.
    ManualOneShotTimer* retry = rig.pendingTimer(TimerCommandPerformer::drainRetryDelay);
    ASSERT_TRUE(retry) << "the drain is not tried again";
    // A retry while the lock is still held must fail the same way: the timer stays Idle.
    retry->fire();
    EXPECT_EQ(rig.mode(), TimerMode::Idle);

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    // Each poll fires whatever retry is pending, because the fake timers only move when the test
    // fires them. It is a loop because a failed retry arms a new timer.
    EXPECT_TRUE(platform::test::waitUntil(
        [&] {
            if (ManualOneShotTimer* again = rig.pendingTimer(TimerCommandPerformer::drainRetryDelay))
                again->fire();
            return rig.mode() == TimerMode::Running;
        },
        std::chrono::seconds(5)))
        << "the commands were not performed once the lock was gone";
    // quick-10 was selected before the toggle ran, so both commands were performed, in order.
    EXPECT_EQ(rig.engine().state().selectedPresetID(), quick10);
    EXPECT_TRUE(rig.queue().pendingCommands().isEmpty());
    EXPECT_FALSE(rig.pendingTimer(TimerCommandPerformer::drainRetryDelay));
}

} // namespace
