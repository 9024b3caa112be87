// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/engine/DispatchCountdownTicker.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Waits, at most a generous while, for `done` to hold.
template <typename Predicate>
bool eventually(Predicate done)
{
    // The deadline is read from the steady clock, so it is unaffected by changes to the wall
    // clock. Five seconds leaves ample room for a ticker thread that is slow to start.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        // The predicate is tested before the deadline on each pass. A condition that comes true at
        // any point up to the deadline still counts as success, and `false` is returned only once
        // it fails after the deadline.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Polls every millisecond. This is fine enough to catch a 50 ms tick without spinning the
        // CPU.
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// `period` turns an interval in seconds into whole milliseconds and raises anything shorter to 50
// ms. For example, 0.0567 s becomes 56 ms because the fraction is truncated, not rounded. 0.0123 s
// gives 12 ms, which is lifted to 50. Zero, negative and NaN intervals all give 50.
TEST(DispatchCountdownTicker, PeriodIsAtLeastFiftyMillisecondsInWholeMilliseconds)
{
    struct Case {
        double interval;
        long long milliseconds;
    };
    for (const auto& c :
         {Case{1.0, 1000}, Case{0.0123, 50}, Case{0.0567, 56}, Case{0, 50}, Case{-3, 50}, Case{NAN, 50}}) {
        EXPECT_EQ(DispatchCountdownTicker::period(c.interval).count(), c.milliseconds) << c.interval;
    }
    // For an infinite or huge interval, only a positive period is required. No exact value is
    // pinned down.
    EXPECT_GT(DispatchCountdownTicker::period(INFINITY).count(), 0);
    EXPECT_GT(DispatchCountdownTicker::period(1e300).count(), 0);
}

TEST(DispatchCountdownTicker, FirstTickComesAtOnceOnItsOwnThread)
{
    DispatchCountdownTicker ticker;
    std::atomic<int> ticks = 0;
    std::atomic<bool> onOtherThread = false;
    const auto caller = std::this_thread::get_id();
    // A 60-second interval means that only the immediate first tick can arrive within the
    // five-second wait. The handler records whether it ran off the calling thread.
    ticker.start(60, [&] {
        onOtherThread = std::this_thread::get_id() != caller;
        ++ticks;
    });
    EXPECT_TRUE(eventually([&] { return ticks == 1; }));
    EXPECT_TRUE(onOtherThread);
    ticker.stop();
    // After `stop`, the count is still exactly one, so no second tick slipped in.
    EXPECT_EQ(ticks, 1);
}

TEST(DispatchCountdownTicker, RestartReplacesTheRunningTimer)
{
    DispatchCountdownTicker ticker;
    std::atomic<int> first = 0;
    std::atomic<int> second = 0;
    ticker.start(0.05, [&] { ++first; });
    EXPECT_TRUE(eventually([&] { return first >= 2; }));
    // Starting again installs a new handler. `first` is sampled just after the restart and must
    // stay at that value while `second` climbs to three.
    ticker.start(0.05, [&] { ++second; });
    const int firstAtRestart = first;
    EXPECT_TRUE(eventually([&] { return second >= 3; }));
    EXPECT_EQ(first, firstAtRestart);
}

TEST(DispatchCountdownTicker, NoTickAfterStopOrDestruction)
{
    std::atomic<int> ticks = 0;
    {
        DispatchCountdownTicker ticker;
        ticker.stop(); // never started: nothing happens
        // An interval of 0 is raised to the 50 ms floor, so ticks keep coming until the ticker is
        // destroyed.
        ticker.start(0, [&] { ++ticks; });
        EXPECT_TRUE(eventually([&] { return ticks >= 2; }));
    }
    const int atDestruction = ticks;
    // 150 ms spans three 50 ms periods, long enough for a tick that survived destruction to show
    // up.
    platform::test::expectNothingWithin(150ms, "a tick after destruction");
    EXPECT_EQ(ticks, atDestruction);
}

} // namespace

#include "TimerCoreKit/engine/TimerEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

TEST(DispatchCountdownTicker, DrivesARealEngineToCompletion)
{
    auto defaults = platform::UserDefaults::inMemory();
    TimerPersistence persistence(*defaults);
    // Stores an idle one-second timer, so a real run completes in about a second.
    persistence.save({TimerMode::Idle, 1, 1});
    TimerEngine engine(persistence, std::make_shared<DispatchCountdownTicker>(), &platform::Date::now,
                       &platform::bootTimeSeconds);
    int refreshes = 0;
    engine.setOnWidgetRefresh([&] { ++refreshes; });

    QElapsedTimer clock;
    clock.start();
    engine.start();
    // Pumps the event loop in 20 ms slices until the engine leaves Running or five seconds pass.
    // The loop is needed because the engine only sees ticks through this loop.
    while (engine.state().mode() == TimerMode::Running && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    EXPECT_EQ(engine.state().mode(), TimerMode::Completed);
    // At least 900 ms must pass, so completion cannot come much before the one-second length has
    // run.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_EQ(refreshes, 2); // the start and the completion
    EXPECT_EQ(persistence.restore()->mode, TimerMode::Completed);
}

} // namespace
