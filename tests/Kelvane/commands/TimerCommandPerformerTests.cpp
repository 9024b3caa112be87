// SPDX-License-Identifier: GPL-3.0-or-later
// What each action does to the model, whichever road it came by, and the
// custom-duration prompt it may ask.
#include "PerformerRig.h"

#include "support/SampleTimers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = TimerAction::Kind;
using Route = std::function<void(PerformerRig&)>;

// Queues the command and drains at once, the road the widget's commands take, so cases can set it
// beside a deep link.
void enqueue(PerformerRig& rig, const TimerCommand& command)
{
    rig.queue().enqueue(command);
    rig.commands().processPendingCommands();
}

// Each case sets a fresh rig to its starting mode with bringTo, which asserts that mode was
// reached. Start and pause act only from a mode where they apply; anywhere else the mode is
// unchanged.
TEST(TimerCommandPerformerTest, StartAndPauseOnlyActWhereTheyApply)
{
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
             // Start on a completed timer does nothing; only reset or start-again leave Completed.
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
             // Pause on an idle timer is a no-op rather than a move to Paused.
             r.commands().handleDeepLink({DeepLinkAction::Kind::Pause, {}});
         },
         TimerMode::Idle, TimerMode::Idle},
        {"pause command, completed", [](auto& r) { enqueue(r, TimerCommand::pause()); }, TimerMode::Completed,
         TimerMode::Completed},
        {"reset link, running",
         [](auto& r) {
             // Reset returns a running timer to Idle.
             r.commands().handleDeepLink({DeepLinkAction::Kind::Reset, {}});
         },
         TimerMode::Running, TimerMode::Idle},
    };
    for (const auto& c : cases) {
        PerformerRig rig;
        bringTo(rig, c.from);
        c.perform(rig);
        EXPECT_EQ(rig.mode(), c.to) << c.name;
    }
}

// Preset ids match exactly, so the upper-case id counts as unknown. An unknown id leaves the
// selection where it was, and no link starts the timer. Here preset.custom is selected directly,
// with nothing asked.
TEST(TimerCommandPerformerTest, PresetLinksSelectOnlyKnownPresetsAndNeverStart)
{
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
        PerformerRig rig;
        // The selection before the link, for the cases that expect it to stay unchanged.
        const auto before = rig.engine().state().selectedPresetID();
        rig.commands().handleDeepLink({DeepLinkAction::Kind::Preset, c.id});
        EXPECT_EQ(rig.engine().state().selectedPresetID(), c.selected.has_value() ? c.selected : before)
            << c.id.toStdString();
        EXPECT_EQ(rig.mode(), TimerMode::Idle) << c.id.toStdString();
    }
}

// The Open link does not show settings; only the Settings link does, once per link.
TEST(TimerCommandPerformerTest, SettingsAndOpenLinks)
{
    PerformerRig rig;
    rig.commands().handleDeepLink({DeepLinkAction::Kind::Open, {}});
    EXPECT_EQ(rig.settingsWindow.shows, 0);
    rig.commands().handleDeepLink({DeepLinkAction::Kind::Settings, {}});
    EXPECT_EQ(rig.settingsWindow.shows, 1);
}

// Answers are read as whole minutes and held to 1–180. "25" gives 1500 s. Empty, non-numeric, "0"
// and "-5" give 60 s. "500" and the overflowing number give 10800 (180 × 60). " 7 " gives 420, so
// spaces are trimmed. "3.7" gives 180, keeping 3 minutes. "12 minutes" gives 720. No answer
// changes nothing.
TEST(TimerCommandPerformerTest, CustomDurationAnswersAreHeldToOneToOneHundredEightyMinutes)
{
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
        PerformerRig rig;
        // quick-10 is selected first, so the no-answer case can show that the selection stays
        // where it was.
        rig.engine().selectPreset(QStringLiteral("preset.quick-10"));
        const double before = rig.engine().customDuration();
        rig.prompt.answer = c.answer;
        rig.commands().handleDeepLink({DeepLinkAction::Kind::Custom, {}});
        EXPECT_TRUE(rig.prompt.asked.empty()) << "the prompt waits for the link to return";
        // The prompt is asked from a posted event, so it runs only once events are delivered.
        PerformerRig::deliver();
        ASSERT_EQ(rig.prompt.asked.size(), 1u);
        if (c.seconds) {
            EXPECT_EQ(rig.engine().customDuration(), *c.seconds) << c.answer.value_or("none").toStdString();
            EXPECT_EQ(rig.engine().state().selectedPresetID(), QStringLiteral("preset.custom"));
            EXPECT_EQ(rig.engine().state().duration(), *c.seconds);
        } else {
            EXPECT_EQ(rig.engine().customDuration(), before);
            EXPECT_EQ(rig.engine().state().selectedPresetID(), QStringLiteral("preset.quick-10"));
        }
        // A given length selects the custom preset but never starts the timer.
        EXPECT_EQ(rig.mode(), TimerMode::Idle);
    }
}

// While the prompt is held open, a queued toggle waits; it does not run behind it. Once "5" is
// answered, the held drain runs the toggle on the new 300-second (5 × 60) length.
TEST(TimerCommandPerformerTest, CommandsQueuedWhileTheLengthIsAskedWaitForTheAnswer)
{
    PerformerRig rig;
    rig.prompt.holdOpen = true;
    rig.prompt.answer = QStringLiteral("5");
    rig.commands().handleDeepLink({DeepLinkAction::Kind::Custom, {}});
    PerformerRig::deliver();
    ASSERT_TRUE(rig.prompt.isOpen());
    rig.queue().enqueue(TimerCommand::toggle());
    // This delivery would normally drain the queued toggle; the open prompt holds it back.
    PerformerRig::deliver();
    EXPECT_EQ(rig.mode(), TimerMode::Idle) << "nothing starts behind the prompt";

    rig.prompt.finish();
    PerformerRig::deliver();
    EXPECT_EQ(rig.engine().customDuration(), 300);
    EXPECT_EQ(rig.mode(), TimerMode::Running) << "the held toggle, on the length just entered";
    EXPECT_EQ(rig.engine().state().duration(), 300);
}

// A second direct ask, while the prompt is open, raises that prompt instead of asking again. A
// queued custom-preset selection waits until the answer is given and then asks a second time.
TEST(TimerCommandPerformerTest, ASecondAskForTheLengthBringsTheOpenPromptForward)
{
    PerformerRig rig;
    rig.prompt.holdOpen = true;
    rig.commands().handleDeepLink({DeepLinkAction::Kind::Custom, {}});
    PerformerRig::deliver();
    rig.perform({.kind = TimerAction::Kind::AskCustomDuration});
    rig.queue().enqueue(TimerCommand::selectPreset(QStringLiteral("preset.custom")));
    PerformerRig::deliver();
    EXPECT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.raises, 1) << "the queued one waits for the answer";
    rig.prompt.finish();
    PerformerRig::deliver(); // the held drain
    PerformerRig::deliver(); // the prompt it asks for
    EXPECT_EQ(rig.prompt.asked.size(), 2u) << "then asks again";
}

// 150 s is 2.5 minutes, and the field opens at the whole 2.
TEST(TimerCommandPerformerTest, CustomDurationFieldStartsAtTheWholeMinutesOfTheCustomLength)
{
    PerformerRig rig;
    rig.engine().updateCustomDuration(150);
    rig.perform({.kind = TimerAction::Kind::AskCustomDuration});
    PerformerRig::deliver();
    EXPECT_EQ(rig.prompt.asked, std::vector<int>{2});
}

// The state a popover case checks. storedTimers defaults to both stored names, so cases that leave
// the store alone need not list them, and the defaulted equality compares every field.
struct Seen {
    TimerMode mode;
    bool pomodoro = false;
    std::optional<QString> runningTimer; // the active custom timer's name
    QStringList storedTimers{QStringLiteral("Laps"), QStringLiteral("Other")};
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets the test framework print a Seen when a case fails.
void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << "mode " << int(seen.mode) << ", Pomodoro " << seen.pomodoro << ", running "
         << seen.runningTimer.value_or(QStringLiteral("none")).toStdString() << ", stored "
         << seen.storedTimers.join(QStringLiteral(", ")).toStdString();
}

// The popover's actions, each in the state it is offered in and, where it
// guards itself, in one where it is not.
TEST(TimerCommandPerformerTest, ThePopoversActions)
{
    // renamed copies laps, id included, so saving it replaces Laps in place. fresh is its own
    // timer, so saving it appends.
    const CustomTimer laps = sampleTimer(QStringLiteral("Laps"), {120, 60}, 2);
    const CustomTimer other = sampleTimer(QStringLiteral("Other"), {45});
    CustomTimer renamed = laps;
    renamed.name = QStringLiteral("Renamed");
    const CustomTimer fresh = sampleTimer(QStringLiteral("Fresh"), {30});

    // runningTimer is set only when the custom session is active and has an active timer.
    const auto seen = [](PerformerRig& rig) {
        Seen s{rig.mode()};
        s.pomodoro = rig.model().pomodoro().isActive();
        const auto& active = rig.model().customSession().activeTimer();
        if (rig.model().customSession().isActive() && active)
            s.runningTimer = active->name;
        s.storedTimers.clear();
        for (const CustomTimer& timer : rig.model().customTimers().timers())
            s.storedTimers << timer.name;
        return s;
    };
    const Route idle = [](PerformerRig&) {};
    const Route running = [](PerformerRig& rig) { bringTo(rig, TimerMode::Running); };
    const Route paused = [](PerformerRig& rig) { bringTo(rig, TimerMode::Paused); };
    const Route completed = [](PerformerRig& rig) { bringTo(rig, TimerMode::Completed); };
    const Route pomodoro = [](PerformerRig& rig) { rig.perform({.kind = Kind::StartPomodoro}); };
    const Route lapsRunning
        = [laps](PerformerRig& rig) { rig.perform({.kind = Kind::StartCustomTimer, .customTimer = laps}); };

    // Duplicating Other appends "Other Copy" after the stored timers. Deleting the running timer
    // ends its cycle, while deleting another leaves the running one going.
    const struct {
        const char* name;
        Route setup;
        TimerAction action;
        Seen expected;
    } cases[] = {
        {"resume, paused", paused, {.kind = Kind::Resume}, {TimerMode::Running}},
        {"resume, idle", idle, {.kind = Kind::Resume}, {TimerMode::Idle}},
        {"start again, completed", completed, {.kind = Kind::StartAgain}, {TimerMode::Running}},
        {"start Pomodoro while the plain timer runs",
         running,
         {.kind = Kind::StartPomodoro},
         {TimerMode::Running, true}},
        {"stop Pomodoro", pomodoro, {.kind = Kind::StopPomodoro}, {TimerMode::Idle}},
        {"stop custom timer", lapsRunning, {.kind = Kind::StopCustomTimer}, {TimerMode::Idle}},
        {"start custom timer",
         idle,
         {.kind = Kind::StartCustomTimer, .customTimer = other},
         {TimerMode::Running, false, QStringLiteral("Other")}},
        {"delete the running timer ends its cycle",
         lapsRunning,
         {.kind = Kind::DeleteCustomTimer, .customTimer = laps},
         {TimerMode::Idle, false, std::nullopt, {QStringLiteral("Other")}}},
        {"delete another timer leaves the running one",
         lapsRunning,
         {.kind = Kind::DeleteCustomTimer, .customTimer = other},
         {TimerMode::Running, false, QStringLiteral("Laps"), {QStringLiteral("Laps")}}},
        {"duplicate",
         idle,
         {.kind = Kind::DuplicateCustomTimer, .customTimer = other},
         {TimerMode::Idle,
          false,
          std::nullopt,
          {QStringLiteral("Laps"), QStringLiteral("Other"), QStringLiteral("Other Copy")}}},
        {"save a stored timer replaces it",
         idle,
         {.kind = Kind::SaveCustomTimer, .customTimer = renamed},
         {TimerMode::Idle, false, std::nullopt, {QStringLiteral("Renamed"), QStringLiteral("Other")}}},
        {"save a new timer adds it",
         idle,
         {.kind = Kind::SaveCustomTimer, .customTimer = fresh},
         {TimerMode::Idle,
          false,
          std::nullopt,
          {QStringLiteral("Laps"), QStringLiteral("Other"), QStringLiteral("Fresh")}}},
        {"start Pomodoro command while paused is ignored",
         paused,
         {.kind = Kind::StartPomodoroIfIdle},
         {TimerMode::Paused}},
    };
    // Both timers are stored before setup, so lapsRunning and the delete, duplicate and save cases
    // all find them.
    for (const auto& c : cases) {
        PerformerRig rig;
        rig.model().customTimers().add(laps);
        rig.model().customTimers().add(other);
        c.setup(rig);
        rig.perform(c.action);
        EXPECT_EQ(seen(rig), c.expected) << c.name;
    }
}

// The direction changes only while the timer is not running. A new custom length does not stop a
// running timer. Skip moves the Pomodoro from phase 0 to 1.
TEST(TimerCommandPerformerTest, DirectionCustomLengthAndSkip)
{
    PerformerRig rig;
    rig.perform({.kind = Kind::SwitchDirection, .direction = TimerDirection::CountUp});
    EXPECT_EQ(rig.engine().state().direction(), TimerDirection::CountUp);
    // Switches back to Countdown while idle, so the later refusal is a refusal to change and not a
    // no-op from asking for the same direction.
    rig.perform({.kind = Kind::SwitchDirection, .direction = TimerDirection::Countdown});
    bringTo(rig, TimerMode::Running);
    rig.perform({.kind = Kind::SwitchDirection, .direction = TimerDirection::CountUp});
    EXPECT_EQ(rig.engine().state().direction(), TimerDirection::Countdown) << "not while it runs";

    rig.perform({.kind = Kind::SetCustomDuration, .seconds = 420});
    EXPECT_EQ(rig.engine().customDuration(), 420);
    EXPECT_EQ(rig.mode(), TimerMode::Running) << "the running timer goes on";

    // Resets first, so the Pomodoro starts from Idle and not on top of the running plain timer.
    rig.perform({.kind = Kind::Reset});
    rig.perform({.kind = Kind::StartPomodoro});
    rig.perform({.kind = Kind::SkipPhase});
    EXPECT_EQ(rig.model().pomodoro().currentPhaseIndex(), 1);
}

} // namespace
