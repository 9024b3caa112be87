// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/engine/TimerEngine.h"

#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include "support/CountingBackend.h"
#include "support/EngineRig.h"
#include "support/FakeClock.h"
#include "support/FakeTicker.h"
#include "support/StoreFiles.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::Date;

namespace {

// Every engine is built over a `CountingStore` that counts writes, a `FakeClock` the test moves by
// hand, and a `FakeTicker` that fires only on request. `makeEngine` may be called several times in
// one test; each call builds a fresh engine that restores whatever the store holds at that moment.
class TimerEngineTest : public ::testing::Test {
protected:
    TimerEngine& makeEngine(std::shared_ptr<DebugTickProvider> debug = nullptr)
    {
        // The previous engine is destroyed before the next one is built, so two engines never
        // share the ticker at once. The refresh count restarts so it counts only the new engine's
        // refreshes.
        engine.reset();
        widgetRefreshes = 0;
        // The engine reads wall time and boot time from the fake clock. With no debug provider it
        // runs at the default one-second interval.
        engine = std::make_unique<TimerEngine>(TimerPersistence(store.defaults), ticker, clock.provider(),
                                               clock.bootProvider(), debug);
        engine->setOnWidgetRefresh([this] { ++widgetRefreshes; });
        return *engine;
    }

    // Writes straight to the store. The write goes through the same key the engine uses, so
    // `saves()` counts it too.
    void storeSnapshot(const TimerStateSnapshot& snapshot) { TimerPersistence(store.defaults).save(snapshot); }

    std::optional<TimerStateSnapshot> stored() { return TimerPersistence(store.defaults).restore(); }
    // Counts every write to the timer-state key: the engine's saves and also those made by
    // `storeSnapshot`. A test that stores a snapshot and then lets the engine rewrite it therefore
    // sees 2.
    int saves() const { return store.writes(SharedDefaultsKeys::timerState); }
    const TimerState& state() const { return engine->state(); }

    // Moves the clock and delivers one tick.
    void tickAfter(double seconds)
    {
        // The clock moves first, so the tick computes from the new time.
        clock.advance(seconds);
        ticker->fire();
    }

    CountingStore store;
    FakeClock clock;
    // Held by a shared pointer so the test can fire and inspect the ticker while the engine uses
    // it.
    std::shared_ptr<FakeTicker> ticker = std::make_shared<FakeTicker>();
    int widgetRefreshes = 0;
    std::unique_ptr<TimerEngine> engine;
};

// From an empty store the engine writes the default idle 1500-second countdown exactly once while
// constructing. It neither starts the ticker nor refreshes the widget.
TEST_F(TimerEngineTest, EmptyStoreStartsWithTheDefaultPresetAndSavesIt)
{
    makeEngine();
    EXPECT_EQ(saves(), 1);
    const auto saved = stored();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mode, TimerMode::Idle);
    EXPECT_EQ(saved->direction, TimerDirection::Countdown);
    EXPECT_EQ(saved->duration, 1500);
    EXPECT_EQ(saved->remaining, 1500);
    EXPECT_EQ(saved->selectedPresetID, QStringLiteral("preset.classic-25"));
    EXPECT_FALSE(ticker->isRunning());
    EXPECT_EQ(widgetRefreshes, 0);
}

TEST_F(TimerEngineTest, UndecodableSnapshotIsReplacedByTheDefault)
{
    // An unknown mode makes the stored snapshot undecodable. The engine then treats the store as
    // empty and writes the default.
    store.defaults.setData(SharedDefaultsKeys::timerState, "{\"mode\":\"sleeping\"}");
    makeEngine();
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->duration, 1500);
}

// One restore scenario. `savedAgain` says whether the engine must rewrite the snapshot at launch
// because it restored it differently from how it was stored.
struct RestoreCase {
    const char* name;
    TimerStateSnapshot saved; // dates relative to the restart instant 0
    TimerMode mode;
    double remaining;
    double elapsed;
    bool savedAgain;
};

// Turns dates given as offsets into absolute dates at `now`. For example, `at(6)` with `now` at N
// becomes N + 6, an end six seconds ahead of the restart.
TimerStateSnapshot snapshotAt(double now, TimerStateSnapshot s)
{
    if (s.endDate)
        s.endDate = *s.endDate + now;
    if (s.startDate)
        s.startDate = *s.startDate + now;
    return s;
}

TEST_F(TimerEngineTest, RestoredRunningTimerComesBackPausedCompletedOrIdle)
{
    // Builds a date that `snapshotAt` will then shift by the clock's current time.
    const auto at = [](double seconds) { return Date::fromSecondsSinceReferenceDate(seconds); };
    // A date far beyond any real run. With it, a running countdown's end, or a count-up's start,
    // lies impossibly far from the restart instant.
    const double farFuture = 251'605'346'606.0;
    const RestoreCase cases[] = {
        {"countdown with time left", {TimerMode::Running, 10, 10, at(6)}, TimerMode::Paused, 6, 0, true},
        {"countdown past its end", {TimerMode::Running, 10, 10, at(-10)}, TimerMode::Completed, 0, 0, true},
        {"countdown without end date", {TimerMode::Running, 300, 42}, TimerMode::Idle, 300, 0, true},
        {"count-up",
         {TimerMode::Running, 300, 300, {}, {}, TimerDirection::CountUp, 10, at(-4)},
         TimerMode::Paused,
         300,
         14,
         true},
        {"paused stays as stored", {TimerMode::Paused, 300, 120}, TimerMode::Paused, 120, 0, false},
        {"completed stays as stored", {TimerMode::Completed, 300, 0}, TimerMode::Completed, 0, 0, false},
        // Values no build of this program writes: dates of another clock,
        // numbers out of range (those JSON cannot hold: RestoreBoundsTests).
        // The timer comes back within its bounds and startable.
        {"countdown ending in a far year",
         {TimerMode::Running, 300, 300, at(farFuture)},
         TimerMode::Paused,
         300,
         0,
         true},
        {"countdown ending later than its duration",
         {TimerMode::Running, 300, 300, at(301)},
         TimerMode::Paused,
         300,
         0,
         true},
        {"count-up started in a far year",
         {TimerMode::Running, 300, 300, {}, {}, TimerDirection::CountUp, 10, at(farFuture)},
         TimerMode::Paused,
         300,
         10,
         true},
        {"paused with hugely negative time left", {TimerMode::Paused, 300, -1e308}, TimerMode::Paused, 0, 0, true},
        {"paused with more left than its duration", {TimerMode::Paused, 300, 1e308}, TimerMode::Paused, 300, 0, true},
        {"count-up paused with negative elapsed",
         {TimerMode::Paused, 300, 300, {}, {}, TimerDirection::CountUp, -50},
         TimerMode::Paused,
         300,
         0,
         true},
        {"negative duration", {TimerMode::Idle, -5, -5}, TimerMode::Idle, 0, 0, true},
    };
    // All cases share one fixture, so the store and the engine are replaced per case. A running
    // timer is restored Paused, Completed or Idle, and never Running.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the write record so that `saves()` counts only this case's own write and the
        // engine's.
        store.backend->writes.clear();
        storeSnapshot(snapshotAt(clock.now().secondsSinceReferenceDate(), c.saved));
        makeEngine();
        EXPECT_EQ(state().mode(), c.mode);
        EXPECT_DOUBLE_EQ(state().remaining(), c.remaining);
        EXPECT_DOUBLE_EQ(state().elapsed(), c.elapsed);
        // Whatever was stored, the restored timer has a non-negative duration, no more time left
        // than its duration, and neither date.
        EXPECT_GE(state().duration(), 0);
        EXPECT_LE(state().remaining(), state().duration());
        EXPECT_FALSE(state().endDate());
        EXPECT_FALSE(state().startDate());
        // 1 means only the test's write happened. 2 means the engine saved its corrected state on
        // top of it.
        EXPECT_EQ(saves(), c.savedAgain ? 2 : 1);
        EXPECT_FALSE(ticker->isRunning());
        ASSERT_TRUE(stored());
        EXPECT_EQ(stored()->mode, c.mode);
    }
}

TEST_F(TimerEngineTest, PauseKeepsTheTimeLeftAndStartContinuesFromIt)
{
    // `quick-5` is 300 seconds. After 130 s, the pause keeps 170, and the next start sets the end
    // 170 s from the new now.
    makeEngine().selectPreset("preset.quick-5");
    engine->start();
    EXPECT_EQ(state().mode(), TimerMode::Running);
    EXPECT_EQ(state().endDate(), clock.now() + 300);
    EXPECT_TRUE(ticker->isRunning());
    // Without a debug provider, the ticker runs at one-second intervals.
    EXPECT_EQ(ticker->lastInterval, 1.0);

    clock.advance(130);
    engine->pause();
    EXPECT_EQ(state().mode(), TimerMode::Paused);
    EXPECT_DOUBLE_EQ(state().remaining(), 170);
    EXPECT_FALSE(state().endDate());
    EXPECT_FALSE(ticker->isRunning());
    // The stored snapshot drops the end date on pause, just as the state does.
    EXPECT_FALSE(stored()->endDate);

    engine->start();
    EXPECT_EQ(state().endDate(), clock.now() + 170);
    EXPECT_DOUBLE_EQ(state().remaining(), 170);
}

// A paused countdown with less than a second left restarts with exactly one second, whether by
// start or resume. The exception is resume with nothing left at all: then the timer stays Paused,
// while start from zero still runs one second.
TEST_F(TimerEngineTest, PausedCountdownNeverRestartsFromLessThanOneSecond)
{
    struct Case {
        double remaining;
        bool viaResume;
        bool runs;
    };
    for (const auto& c : {Case{0.4, false, true}, Case{0.4, true, true}, Case{0, false, true}, Case{0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.remaining << (c.viaResume ? " resume" : " start"));
        storeSnapshot({TimerMode::Paused, 300, c.remaining});
        makeEngine();
        // Picks the call per case. The result of `resume` or `start` is not used.
        c.viaResume ? engine->resume() : engine->start();
        EXPECT_EQ(state().mode(), c.runs ? TimerMode::Running : TimerMode::Paused);
        if (c.runs) {
            EXPECT_DOUBLE_EQ(state().remaining(), 1);
            EXPECT_EQ(state().endDate(), clock.now() + 1);
        }
    }
}

// Starting a completed timer begins again from its full duration, not from zero.
TEST_F(TimerEngineTest, StartAfterCompletionBeginsWithTheFullDuration)
{
    storeSnapshot({TimerMode::Completed, 600, 0});
    makeEngine().start();
    EXPECT_DOUBLE_EQ(state().remaining(), 600);
    EXPECT_EQ(state().endDate(), clock.now() + 600);
}

// `resume` on an Idle or Completed timer changes nothing: no save and no widget refresh. On a
// timer that is already running it keeps the end and start dates as they were and does not save,
// even three seconds later.
TEST_F(TimerEngineTest, ResumeOnlyActsOnAPausedTimer)
{
    for (auto direction : {TimerDirection::Countdown, TimerDirection::CountUp}) {
        for (auto mode : {TimerMode::Idle, TimerMode::Completed}) {
            storeSnapshot({mode, 300, 200, {}, {}, direction, 5});
            makeEngine();
            const int savesBefore = saves();
            engine->resume();
            EXPECT_EQ(state().mode(), mode);
            EXPECT_EQ(saves(), savesBefore);
            EXPECT_EQ(widgetRefreshes, 0);
        }
        storeSnapshot({TimerMode::Idle, 300, 300, {}, {}, direction});
        makeEngine().start();
        const auto running = state().snapshot();
        const int savesBefore = saves();
        clock.advance(3);
        engine->resume();
        EXPECT_EQ(state().endDate(), running.endDate);
        EXPECT_EQ(state().startDate(), running.startDate);
        EXPECT_EQ(saves(), savesBefore);
    }
}

// An id matching no preset falls back to `quick-5`, 300 seconds, and the fallback is what gets
// stored.
TEST_F(TimerEngineTest, UnknownPresetSelectsTheFirstOne)
{
    makeEngine().selectPreset("preset.nope");
    EXPECT_EQ(state().selectedPresetID(), QStringLiteral("preset.quick-5"));
    EXPECT_DOUBLE_EQ(state().duration(), 300);
    EXPECT_DOUBLE_EQ(state().remaining(), 300);
    EXPECT_EQ(stored()->selectedPresetID, QStringLiteral("preset.quick-5"));
}

// `applyExternalPresetSelection` returns true only when it changes the idle timer's selection. An
// unknown id still counts as a change, because it falls back to `quick-5` while `deep-45` was
// selected. While running, paused or completed, it returns false.
TEST_F(TimerEngineTest, ExternalPresetSelectionIsTakenOnlyWhileIdleAndNew)
{
    makeEngine();
    EXPECT_FALSE(engine->applyExternalPresetSelection("preset.classic-25")); // already selected
    EXPECT_TRUE(engine->applyExternalPresetSelection("preset.deep-45"));
    EXPECT_DOUBLE_EQ(state().duration(), 2700);
    EXPECT_TRUE(engine->applyExternalPresetSelection("preset.unknown")); // falls back to quick-5

    engine->start();
    EXPECT_FALSE(engine->applyExternalPresetSelection("preset.deep-45"));
    engine->pause();
    EXPECT_FALSE(engine->applyExternalPresetSelection("preset.deep-45"));
    storeSnapshot({TimerMode::Completed, 300, 0});
    makeEngine();
    EXPECT_FALSE(engine->applyExternalPresetSelection("preset.deep-45"));
}

// Selecting a preset stops a running count-up at Idle but keeps its 8 counted seconds and its
// start date. The next start dates from the new now, so two more seconds make 10, and the 100 idle
// seconds are not counted.
TEST_F(TimerEngineTest, SelectingAPresetDuringACountUpStopsItButKeepsItsCount)
{
    makeEngine().switchDirection(TimerDirection::CountUp);
    engine->start();
    tickAfter(8);
    const auto startDate = state().startDate();
    engine->selectPreset("preset.quick-10");
    EXPECT_EQ(state().mode(), TimerMode::Idle);
    EXPECT_FALSE(ticker->isRunning());
    EXPECT_DOUBLE_EQ(state().elapsed(), 8);
    EXPECT_EQ(state().startDate(), startDate);

    clock.advance(100);
    engine->start();
    EXPECT_EQ(state().startDate(), clock.now());
    tickAfter(2);
    EXPECT_DOUBLE_EQ(state().elapsed(), 10);
}

// The custom duration is clamped to 1 through 10800 seconds: 0.2 becomes 1 and 50000 becomes
// 10800. Non-finite values are ignored and the previous value stays. The timer state is not saved
// because the custom preset is not selected.
TEST_F(TimerEngineTest, CustomDurationIsBoundedAndReloadsTheCustomPreset)
{
    makeEngine();
    engine->updateCustomDuration(0.2);
    EXPECT_EQ(engine->customDuration(), 1);
    EXPECT_EQ(store.defaults.doubleValue(SharedDefaultsKeys::customDuration), 1);

    engine->updateCustomDuration(50000);
    EXPECT_EQ(engine->customDuration(), 10800);

    const int savesBefore = saves();
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        engine->updateCustomDuration(bad);
        EXPECT_EQ(engine->customDuration(), 10800);
        EXPECT_EQ(store.defaults.doubleValue(SharedDefaultsKeys::customDuration), 10800);
    }
    EXPECT_EQ(saves(), savesBefore); // the custom preset is not selected

    // Once the custom preset is selected, changing its length stops the running timer and reloads
    // it at Idle with the new 120 seconds.
    engine->selectPreset("preset.custom");
    engine->start();
    engine->updateCustomDuration(120);
    EXPECT_EQ(state().mode(), TimerMode::Idle);
    EXPECT_FALSE(ticker->isRunning());
    EXPECT_DOUBLE_EQ(state().duration(), 120);
    EXPECT_DOUBLE_EQ(state().remaining(), 120);
}

// At launch, a stored custom duration of zero, below zero or non-finite reverts to 900. Positive
// values are clamped instead: 0.5 becomes 1 and 99999 becomes 10800.
TEST_F(TimerEngineTest, StoredCustomDurationIsBoundedAtLaunch)
{
    struct Case {
        double stored;
        double expected;
    };
    for (const auto& c : {Case{0, 900}, Case{-5, 900}, Case{0.5, 1}, Case{600, 600}, Case{99999, 10800}, Case{NAN, 900},
                          Case{INFINITY, 900}}) {
        store.defaults.setDouble(SharedDefaultsKeys::customDuration, c.stored);
        EXPECT_EQ(makeEngine().customDuration(), c.expected) << c.stored;
    }
}

TEST_F(TimerEngineTest, DirectionSwitchesOnlyWhileIdle)
{
    makeEngine().start();
    engine->pause();
    // Ignored, because the timer is Paused.
    engine->switchDirection(TimerDirection::CountUp);
    EXPECT_EQ(state().direction(), TimerDirection::Countdown);

    // An idle count-up stored with a leftover count of 77 and a start date.
    storeSnapshot({TimerMode::Idle, 300, 300, {}, {}, TimerDirection::CountUp, 77, clock.now()});
    // Switching even to the same direction clears the count and the start date, and asks the
    // widget to refresh once.
    makeEngine().switchDirection(TimerDirection::CountUp);
    EXPECT_DOUBLE_EQ(state().elapsed(), 0);
    EXPECT_FALSE(state().startDate());
    EXPECT_EQ(widgetRefreshes, 1);

    // Switching back to countdown shows the full 300 seconds.
    engine->switchDirection(TimerDirection::Countdown);
    EXPECT_DOUBLE_EQ(state().remaining(), 300);
}

// A countdown completes on the tick at which the clock has reached its end. The immediate first
// tick leaves all 3 seconds. Two 1.5-second steps reach zero, and that tick completes it with a
// single widget refresh and a save.
TEST_F(TimerEngineTest, CountdownCompletesOnTheFirstTickAtItsEnd)
{
    storeSnapshot({TimerMode::Idle, 3, 3});
    makeEngine().start();
    ticker->fire(); // the first tick comes at once
    EXPECT_DOUBLE_EQ(state().remaining(), 3);
    tickAfter(1.5);
    EXPECT_DOUBLE_EQ(state().remaining(), 1.5);
    EXPECT_EQ(state().mode(), TimerMode::Running);
    const int refreshesBefore = widgetRefreshes;
    tickAfter(1.5);
    EXPECT_EQ(state().mode(), TimerMode::Completed);
    EXPECT_DOUBLE_EQ(state().remaining(), 0);
    EXPECT_FALSE(state().endDate());
    EXPECT_FALSE(ticker->isRunning());
    EXPECT_EQ(widgetRefreshes, refreshesBefore + 1);
    EXPECT_EQ(stored()->mode, TimerMode::Completed);
}

// Time left is recomputed from the end date and the clock, not from the number of ticks. Extra
// ticks with the clock unmoved leave 1492.75 as it was.
TEST_F(TimerEngineTest, LateOrSkippedTicksNeverMakeTheTimeWrong)
{
    makeEngine().start();
    tickAfter(7.25);
    EXPECT_DOUBLE_EQ(state().remaining(), 1500 - 7.25);
    clock.advance(0);
    ticker->fire();
    ticker->fire();
    EXPECT_DOUBLE_EQ(state().remaining(), 1500 - 7.25);
}

// While running, every fifth tick saves and every thirtieth refreshes the widget. For example,
// after tick 12 there are 2 saves and 0 refreshes.
TEST_F(TimerEngineTest, PeriodicSavesAndWidgetRefreshesRestartWithEachStart)
{
    makeEngine().start();
    const int savesAtStart = saves();
    const int refreshesAtStart = widgetRefreshes;
    for (int tick = 1; tick <= 60; ++tick) {
        tickAfter(1);
        EXPECT_EQ(saves() - savesAtStart, tick / 5) << "tick " << tick;
        EXPECT_EQ(widgetRefreshes - refreshesAtStart, tick / 30) << "tick " << tick;
    }

    // Four more ticks bring the count to 64, four ticks into a new group of five.
    for (int tick = 0; tick < 4; ++tick)
        tickAfter(1);
    engine->pause();
    engine->resume();
    // Taken after the pause and the resume, which save on their own. The resume restarts the
    // count, so the next four ticks do not save and the fifth does.
    const int savesAfterResume = saves();
    for (int tick = 0; tick < 4; ++tick)
        tickAfter(1);
    EXPECT_EQ(saves(), savesAfterResume);
    tickAfter(1);
    EXPECT_EQ(saves(), savesAfterResume + 1);
}

// Pausing a countdown already past its end completes it instead of pausing it. It then refreshes
// the widget and saves Completed, and a later start runs the full 10 seconds again.
TEST_F(TimerEngineTest, PausingACountdownPastItsEndCompletesIt)
{
    storeSnapshot({TimerMode::Idle, 10, 10});
    makeEngine().start();
    clock.advance(12); // the completing tick has not arrived yet
    const int refreshesBefore = widgetRefreshes;
    engine->pause();
    EXPECT_EQ(state().mode(), TimerMode::Completed);
    EXPECT_DOUBLE_EQ(state().remaining(), 0);
    EXPECT_FALSE(state().endDate());
    EXPECT_FALSE(ticker->isRunning());
    EXPECT_EQ(widgetRefreshes, refreshesBefore + 1);
    EXPECT_EQ(stored()->mode, TimerMode::Completed);
    engine->start();
    EXPECT_DOUBLE_EQ(state().remaining(), 10);
}

// A count-up adds each run to its total. Pausing after 10 + 2.5 seconds keeps 12.5. The 100
// seconds spent paused are not counted, so one more second makes 13.5. `reset` clears the count.
TEST_F(TimerEngineTest, CountUpAccumulatesAcrossPauses)
{
    makeEngine().switchDirection(TimerDirection::CountUp);
    engine->start();
    tickAfter(5);
    tickAfter(5);
    EXPECT_DOUBLE_EQ(state().elapsed(), 10);
    clock.advance(2.5);
    engine->pause();
    EXPECT_DOUBLE_EQ(state().elapsed(), 12.5);
    EXPECT_FALSE(state().startDate());
    clock.advance(100);
    engine->resume();
    tickAfter(1);
    EXPECT_DOUBLE_EQ(state().elapsed(), 13.5);
    engine->reset();
    EXPECT_DOUBLE_EQ(state().elapsed(), 0);
    EXPECT_EQ(state().mode(), TimerMode::Idle);
}

// A running timer goes by the time that passes, on the boot clock (which
// counts a suspend), whatever is done to the wall clock meanwhile.
TEST_F(TimerEngineTest, RunningTimeIsTheTimePassedWhateverTheWallClockDoes)
{
    // Each move first steps the wall clock alone, then lets time pass on both clocks, then ticks,
    // pauses or resumes. After that it checks the mode and the time shown.
    enum class Then { Tick, Pause, Resume };
    struct Move {
        double wallStep; // the wall clock alone set on (or back)
        double passed; // time passing, a suspend included: both clocks
        Then then;
        TimerMode mode;
        double shown; // time left (countdown) or counted (count-up)
    };
    struct Case {
        const char* name;
        TimerDirection direction;
        double length;
        std::vector<Move> moves;
    };
    const auto countdown = TimerDirection::Countdown;
    const auto countUp = TimerDirection::CountUp;
    const auto running = TimerMode::Running;
    const auto paused = TimerMode::Paused;
    const auto completed = TimerMode::Completed;
    // For example, in the first case the wall clock goes back an hour while 5 s pass, and 25 of 30
    // remain. In the pause case, the 100 s and the two-hour wall jump while paused change nothing,
    // so the resume still shows 20.
    const Case cases[] = {
        {"countdown, wall clock back then forward an hour",
         countdown,
         30,
         {{-3600, 5, Then::Tick, running, 25},
          {3600, 5, Then::Tick, running, 20},
          {0, 19.5, Then::Tick, running, 0.5},
          {0, 0.5, Then::Tick, completed, 0}}},
        {"countdown, wall clock forward an hour",
         countdown,
         30,
         {{3600, 5, Then::Tick, running, 25}, {0, 25, Then::Tick, completed, 0}}},
        {"countdown paused and resumed across steps",
         countdown,
         30,
         {{-3600, 10, Then::Pause, paused, 20},
          {7200, 100, Then::Resume, running, 20},
          {-3600, 4, Then::Tick, running, 16}}},
        {"countdown through a suspend past its end", countdown, 300, {{0, 600, Then::Tick, completed, 0}}},
        {"count-up, wall clock back then forward an hour",
         countUp,
         300,
         {{-3600, 5, Then::Tick, running, 5},
          {0, 3, Then::Tick, running, 8},
          {3600, 2, Then::Tick, running, 10},
          {-60, 1, Then::Pause, paused, 11}}},
        {"count-up through a suspend", countUp, 300, {{0, 600, Then::Tick, running, 600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeSnapshot({TimerMode::Idle, c.length, c.length, {}, {}, c.direction});
        makeEngine().start();
        for (const auto& move : c.moves) {
            SCOPED_TRACE(testing::Message() << "step " << move.wallStep << ", passed " << move.passed);
            // Moves only the wall clock, as a user or time sync setting the time would.
            clock.stepWall(move.wallStep);
            // Moves both clocks, which is how real elapsed time, or a suspend, appears to the
            // engine.
            clock.advance(move.passed);
            switch (move.then) {
            case Then::Tick:
                ticker->fire();
                break;
            case Then::Pause:
                engine->pause();
                break;
            case Then::Resume:
                engine->resume();
                break;
            }
            EXPECT_EQ(state().mode(), move.mode);
            EXPECT_DOUBLE_EQ(c.direction == countdown ? state().remaining() : state().elapsed(), move.shown);
        }
    }
}

// The store keeps wall-clock dates, which the widget and the next launch read:
// after a step the save dates them afresh from the time the timer really has,
// and a relaunch (its boot clock elsewhere) restores from them as ever.
TEST_F(TimerEngineTest, StoredDatesFollowAWallClockStepAndARelaunchRestoresFromThem)
{
    struct Case {
        TimerDirection direction;
        double wallStep;
    };
    // Each direction is tried with the wall clock set back and set forward an hour, straight after
    // the start.
    for (const auto& c : {Case{TimerDirection::Countdown, -3600}, Case{TimerDirection::Countdown, 3600},
                          Case{TimerDirection::CountUp, -3600}, Case{TimerDirection::CountUp, 3600}}) {
        const bool isCountdown = c.direction == TimerDirection::Countdown;
        SCOPED_TRACE(testing::Message() << (isCountdown ? "countdown" : "count-up") << ", step " << c.wallStep);
        storeSnapshot({TimerMode::Idle, 60, 60, {}, {}, c.direction});
        makeEngine().start();
        clock.stepWall(c.wallStep);
        // Five one-second ticks leave 55 left or 5 counted, and the fifth writes the store.
        for (int tick = 0; tick < 5; ++tick) // the fifth saves
            tickAfter(1);
        ASSERT_TRUE(stored());
        if (isCountdown) {
            EXPECT_DOUBLE_EQ(stored()->remaining, 55);
            // The stored end date is taken from the stepped wall clock plus the 55 seconds
            // actually left. It is not the end date set at the start.
            EXPECT_EQ(stored()->endDate, clock.now() + 55);
            EXPECT_EQ(state().endDate(), clock.now() + 55);
        } else {
            EXPECT_DOUBLE_EQ(stored()->elapsed, 5);
            EXPECT_EQ(stored()->startDate, clock.now());
        }

        // This half-second passes after the last save, so the relaunch does not know of it.
        clock.advance(0.5); // unsaved: lost with the program
        engine.reset();
        clock.stepWall(3); // while the program is down
        // A new boot-clock origin, so the relaunched engine cannot reuse boot readings from
        // before. It can go only by the stored wall-clock dates.
        clock.setBootTime(42);
        makeEngine();
        EXPECT_EQ(state().mode(), TimerMode::Paused);
        // Restored from the stored dates and the current wall time, which is 3.5 s later. A
        // countdown shows 55 − 3.5 = 51.5, and a count-up shows 5 + 3.5 = 8.5.
        EXPECT_DOUBLE_EQ(isCountdown ? state().remaining() : state().elapsed(), isCountdown ? 51.5 : 8.5);

        engine->resume();
        tickAfter(2);
        // Two seconds after the resume: 49.5 left, or 10.5 counted.
        EXPECT_DOUBLE_EQ(isCountdown ? state().remaining() : state().elapsed(), isCountdown ? 49.5 : 10.5);
    }
}

TEST_F(TimerEngineTest, FieldsChangeInTheOrderObserversRelyOn)
{
    makeEngine().selectPreset("preset.quick-5");
    QStringList order;
    // Connects one signal to a lambda that appends its name, so `order` records the emission
    // sequence.
    const auto watch
        = [&](auto signal, const char* name) { QObject::connect(&state(), signal, [&order, name] { order << name; }); };
    watch(&TimerState::modeChanged, "mode");
    watch(&TimerState::durationChanged, "duration");
    watch(&TimerState::remainingChanged, "remaining");
    watch(&TimerState::endDateChanged, "endDate");
    watch(&TimerState::selectedPresetIDChanged, "preset");

    clock.advance(1);
    engine->start();
    // Emits endDate then mode. Start emits no `remaining` here because the time left is already
    // 300.
    EXPECT_EQ(order, (QStringList{"endDate", "mode"})); // remaining is already 300
    order.clear();
    clock.advance(10);
    engine->pause();
    EXPECT_EQ(order, (QStringList{"remaining", "mode", "endDate"}));
    order.clear();
    engine->start();
    clock.advance(290);
    ticker->fire();
    // The start from 290 left emits endDate and mode. The completing tick then emits remaining,
    // mode and endDate.
    EXPECT_EQ(order, (QStringList{"endDate", "mode", "remaining", "mode", "endDate"}));
    order.clear();
    engine->selectPreset("preset.quick-10");
    // From Completed, selecting a preset emits duration, remaining and mode before the preset id.
    EXPECT_EQ(order, (QStringList{"duration", "remaining", "mode", "preset"}));
}

// Hears every signal of the engine's state and notes, on each, what the state
// and the store read at that moment.
class StateListener {
public:
    // Snapshots as JSON text, so a failure prints them readably.
    struct Heard {
        // Name of the signal that fired.
        std::string signal;
        // The state's snapshot at the moment of the signal.
        std::string state;
        // What the store held at the same moment, read fresh.
        std::string stored;
    };

    // Shows "none" when there is no snapshot or it gives no JSON, so a missing store entry still
    // compares as text.
    static std::string text(const std::optional<TimerStateSnapshot>& snapshot)
    {
        const auto json = snapshot ? snapshot->toJson() : std::nullopt;
        return json ? json->toStdString() : std::string("none");
    }

    StateListener(const TimerState& state, platform::UserDefaults& defaults)
    {
        // Captures the state and the store by reference, so both must outlive the listener.
        const auto listen = [&](void (TimerState::*signal)(), const char* name) {
            QObject::connect(&state, signal, [this, &state, &defaults, name] {
                // Each signal reads the state and the store at the moment it fires. This is what
                // lets the test catch a half-finished operation.
                heard.push_back({name, text(state.snapshot()), text(TimerPersistence(defaults).restore())});
            });
        };
        listen(&TimerState::modeChanged, "mode");
        listen(&TimerState::durationChanged, "duration");
        listen(&TimerState::remainingChanged, "remaining");
        listen(&TimerState::endDateChanged, "endDate");
        listen(&TimerState::selectedPresetIDChanged, "preset");
        listen(&TimerState::directionChanged, "direction");
        listen(&TimerState::elapsedChanged, "elapsed");
        listen(&TimerState::startDateChanged, "startDate");
        // `changed` is recorded too. The step tables expect it once, after the field signals.
        listen(&TimerState::changed, "changed");
    }

    std::vector<std::string> signalNames() const
    {
        std::vector<std::string> names;
        for (const auto& h : heard)
            names.push_back(h.signal);
        return names;
    }

    std::vector<Heard> heard;
};

// Whichever signal an observer listens to, during whichever operation, it reads
// the operation's finished state: every field already set (never the new mode
// with the old end date, or the reverse), announced once, and already saved
// when the operation saves.
TEST_F(TimerEngineTest, ObserversOnlyEverSeeAFinishedOperation)
{
    // The steps run in order on one engine, each starting from where the previous one left off.
    // For example, "complete" relies on the resume before it.
    makeEngine().selectPreset("preset.quick-5");
    StateListener listener(state(), store.defaults);

    struct Step {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> signalNames;
        bool saves;
    };
    // Steps with `saves` false, such as a tick or loading a phase, are not required to have
    // written the store yet. For them only the state is compared.
    const Step steps[] = {
        {"start",
         [&] {
             clock.advance(1);
             engine->start();
         },
         {"endDate", "mode", "changed"},
         true},
        {"tick", [&] { tickAfter(10); }, {"remaining", "changed"}, false},
        {"pause",
         [&] {
             clock.advance(5);
             engine->pause();
         },
         {"remaining", "mode", "endDate", "changed"},
         true},
        {"resume",
         [&] {
             clock.advance(100);
             engine->resume();
         },
         {"endDate", "mode", "changed"},
         true},
        {"complete", [&] { tickAfter(state().remaining()); }, {"remaining", "mode", "endDate", "changed"}, true},
        {"start after completion", [&] { engine->start(); }, {"remaining", "endDate", "mode", "changed"}, true},
        {"pause past the end",
         [&] {
             clock.advance(400);
             engine->pause();
         },
         {"remaining", "mode", "endDate", "changed"},
         true},
        {"start again", [&] { engine->start(); }, {"remaining", "endDate", "mode", "changed"}, true},
        {"stop",
         [&] {
             clock.advance(20);
             engine->reset();
         },
         {"mode", "endDate", "changed"},
         true},
        {"select a preset",
         [&] { engine->selectPreset("preset.quick-10"); },
         {"duration", "remaining", "preset", "changed"},
         true},
        {"load a phase", [&] { engine->loadPhase(42); }, {"duration", "remaining", "changed"}, false},
        {"switch direction", [&] { engine->switchDirection(TimerDirection::CountUp); }, {"direction", "changed"}, true},
        {"start a count-up", [&] { engine->start(); }, {"startDate", "mode", "changed"}, true},
        {"count-up tick", [&] { tickAfter(3); }, {"elapsed", "startDate", "changed"}, false},
        {"pause a count-up",
         [&] {
             clock.advance(2);
             engine->pause();
         },
         {"elapsed", "startDate", "mode", "changed"},
         true},
        {"resume a count-up", [&] { engine->resume(); }, {"startDate", "mode", "changed"}, true},
        {"stop a count-up",
         [&] {
             clock.advance(1);
             engine->reset();
         },
         {"mode", "elapsed", "startDate", "changed"},
         true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before each step so that only that step's signals are checked.
        listener.heard.clear();
        step.run();
        EXPECT_EQ(listener.signalNames(), step.signalNames);
        // The state after the step has returned is the finished state that every signal must
        // already have shown.
        const auto finished = StateListener::text(state().snapshot());
        for (const auto& heard : listener.heard) {
            SCOPED_TRACE(heard.signal);
            EXPECT_EQ(heard.state, finished);
            // For saving steps, the store must already hold the finished state when each signal
            // fires, so an observer reading the store is not behind.
            if (step.saves) {
                EXPECT_EQ(heard.stored, finished);
            }
        }
    }
}

// An observer that acts on the news at once finds the operation over: the rest
// of the operation (its ticker, its save) does not undo what the observer did.
TEST_F(TimerEngineTest, AnObserverActingAtOnceIsNotUndoneByTheRestOfTheOperation)
{
    // This observer pauses the moment the mode becomes Running, inside `start` itself. What
    // `start` does after announcing must not restart the ticker, bring back the end date or
    // overwrite the pause's save.
    makeEngine().selectPreset("preset.quick-5");
    QObject::connect(&state(), &TimerState::modeChanged, [this] {
        if (state().mode() == TimerMode::Running)
            engine->pause();
    });
    int changes = 0;
    QObject::connect(&state(), &TimerState::changed, [&] { ++changes; });

    clock.advance(1);
    engine->start();
    EXPECT_EQ(state().mode(), TimerMode::Paused);
    EXPECT_DOUBLE_EQ(state().remaining(), 300);
    EXPECT_FALSE(state().endDate());
    EXPECT_FALSE(ticker->isRunning());
    EXPECT_EQ(stored()->mode, TimerMode::Paused);
    // Exactly two `changed` signals: one for the start and one for the nested pause. The start
    // does not announce again afterwards.
    EXPECT_EQ(changes, 2); // the start's and the pause's
}

// Non-finite lengths passed to `loadPhase` are ignored without any signal. A tick after an
// infinite clock jump leaves a count-up's elapsed time at the 4 seconds it had.
TEST_F(TimerEngineTest, LengthsThatAreNotFiniteNeverReachTheState)
{
    makeEngine();
    int changes = 0;
    QObject::connect(&state(), &TimerState::changed, [&] { ++changes; });
    for (double bad : {NAN, INFINITY, -INFINITY})
        engine->loadPhase(bad);
    EXPECT_EQ(state().duration(), 1500);
    EXPECT_EQ(state().remaining(), 1500);
    EXPECT_EQ(changes, 0);

    engine->switchDirection(TimerDirection::CountUp);
    engine->start();
    tickAfter(4);
    tickAfter(INFINITY); // a clock gone wrong
    EXPECT_DOUBLE_EQ(state().elapsed(), 4);
}

// `loadPhase` sets the length and the time left and puts the mode at Idle. It leaves the end date,
// the preset and the running ticker as they were, without stopping the ticker, saving or
// refreshing the widget.
TEST_F(TimerEngineTest, LoadingAPhaseTouchesNothingButTheLengthAndTheMode)
{
    makeEngine().selectPreset("preset.quick-5");
    clock.advance(1);
    engine->start();
    const auto running = state().snapshot();
    const int savesBefore = saves();
    const int refreshesBefore = widgetRefreshes;
    const int stopsBefore = ticker->stopCount;

    engine->loadPhase(42);
    EXPECT_EQ(state().mode(), TimerMode::Idle);
    EXPECT_DOUBLE_EQ(state().duration(), 42);
    EXPECT_DOUBLE_EQ(state().remaining(), 42);
    EXPECT_EQ(state().endDate(), running.endDate);
    EXPECT_EQ(state().selectedPresetID(), running.selectedPresetID);
    EXPECT_TRUE(ticker->isRunning());
    EXPECT_EQ(ticker->stopCount, stopsBefore);
    EXPECT_EQ(saves(), savesBefore);
    EXPECT_EQ(widgetRefreshes, refreshesBefore);
}

TEST_F(TimerEngineTest, StrayTicksAreHarmless)
{
    makeEngine().start();
    // Keeps the handler of the current run so it can be called after that run has ended.
    const auto strayTick = ticker->handler();
    engine->pause();
    strayTick(); // queued before the pause, delivered after it
    // Delivers anything the handler posted, so its effect, if any, lands before the check.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(state().mode(), TimerMode::Paused);

    engine->start();
    const auto lateTick = ticker->handler();
    // Two hours is far past the 1500-second run, so a tick that did take effect would complete and
    // save the timer.
    clock.advance(2 * 3600); // a tick that ran now would complete the timer and save it
    const int savesBefore = saves();
    const int refreshesBefore = widgetRefreshes;
    engine.reset();
    lateTick(); // the engine is gone: nothing may run
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(saves(), savesBefore);
    EXPECT_EQ(widgetRefreshes, refreshesBefore);
    ASSERT_TRUE(stored());
    // The store still holds the Running snapshot from the start, proving that the late tick wrote
    // nothing.
    EXPECT_EQ(stored()->mode, TimerMode::Running);
}

// A debug tick provider whose enabled flag and interval the test sets directly before emitting
// `changed`.
class StubDebugProvider final : public DebugTickProvider {
public:
    bool isEnabled() const override { return enabled; }
    double interval() const override { return seconds; }
    bool enabled = false;
    double seconds = 0.25;
};

TEST_F(TimerEngineTest, DebugProviderChangeRestartsARunningTicker)
{
    auto debug = std::make_shared<StubDebugProvider>();
    makeEngine(debug);
    Q_EMIT debug->changed();
    // A change while the ticker is not running does not start it.
    EXPECT_EQ(ticker->startCount, 0); // not running

    engine->start();
    EXPECT_EQ(ticker->lastInterval, 1.0);
    debug->enabled = true;
    Q_EMIT debug->changed();
    // Two starts: the engine's start, then a restart on the change, now at the debug provider's
    // 0.25-second interval.
    EXPECT_EQ(ticker->startCount, 2);
    EXPECT_EQ(ticker->lastInterval, 0.25);
}

} // namespace

// A change made while another program holds the store's lock is kept and
// written later: the widget, which reads the file, is asked to reload then
// too, not only when the change was made.
TEST(TimerEngineKeptChanges, TheWidgetIsAskedToReloadOnceAChangeKeptForTheLockIsInTheFile)
{
    EngineRig rig;
    const QString path = rig.dir.filePath("store.sqlite");
    int asked = 0;
    // The length the file held at each request.
    QList<double> inFileWhenAsked;
    // On each refresh request, reads the length straight from the file through a separate query.
    // It records -1 when the row is missing or does not decode.
    rig.engine->setOnWidgetRefresh([&] {
        ++asked;
        const auto json
            = platform::test::queryOn(path, "SELECT value FROM entries WHERE key = 'com.morrowfen.kelvane.timerState'");
        const auto snapshot = TimerStateSnapshot::fromJson(QByteArray::fromStdString(json));
        inFileWhenAsked.append(snapshot ? snapshot->duration : -1);
    });
    platform::test::RawConnection other(path);
    // An immediate transaction on another connection takes the file's write lock, so the engine's
    // save of the new selection cannot reach the file yet.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    rig.engine->selectPreset(QStringLiteral("preset.quick-5"));
    // The widget is asked once, at the change, while the file still holds the old length.
    EXPECT_EQ(asked, 1);

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    // Once the rollback frees the lock, the kept change is written and the widget is asked a
    // second time. The last recorded length of 300 shows the file already held `quick-5` when that
    // request came.
    EXPECT_TRUE(platform::test::waitUntil([&] { return asked == 2; }, std::chrono::seconds(10)))
        << "not asked again once the change was written";
    EXPECT_EQ(inFileWhenAsked.last(), 300);
}
