// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bounded waits for tests that need the event loop to run: Qt's own waits,
// taking the durations the tests write (Qt 6.4's take plain milliseconds).
// A test waits for the effect it expects (`waitUntil`); the two fixed waits
// are for where the time itself is the point, and say which point at the call.

// QtCore's half of QTest, so that no test needs Qt Test for these.
#include <QtCore/qtestsupport_core.h>

#include <chrono>
#include <string_view>
#include <utility>

namespace platform::test {

// Nothing must happen within `window`: runs this thread's event loop that
// long, for what the caller then checks did not happen; `what` names it.
// Where something marks that all that could happen has (a reply that comes
// after it, a queue drained), wait for that mark instead.
inline void expectNothingWithin(std::chrono::milliseconds window, [[maybe_unused]] std::string_view what)
{
    QTest::qWait(static_cast<int>(window.count()));
}

// The span itself is what the test is about (a server kept down, a program
// left running a while): runs this thread's event loop for `span`; `why`
// says what the span stands for.
inline void holdFor(std::chrono::milliseconds span, [[maybe_unused]] std::string_view why)
{
    QTest::qWait(static_cast<int>(span.count()));
}

// Runs this thread's event loop until `done()` holds or `timeout` passes;
// returns whether it holds.
template <typename Predicate>
bool waitUntil(Predicate done, std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    return QTest::qWaitFor(std::move(done), static_cast<int>(timeout.count()));
}

// Looks at `done` every `every`, first after one, while this thread's event
// loop runs: for a condition too costly to look at all the time, or one that
// compares looks a while apart. Returns whether it held before `timeout`.
template <typename Predicate>
bool pollUntil(Predicate done, std::chrono::milliseconds every, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        QTest::qWait(static_cast<int>(every.count()));
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

} // namespace platform::test
