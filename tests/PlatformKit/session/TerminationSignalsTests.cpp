// SPDX-License-Identifier: GPL-3.0-or-later
// The session's termination signals reach the event loop as a call, and leave
// the process running until it ends itself.
#include "PlatformKit/session/TerminationSignals.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>

#include <csignal>

using namespace std::chrono_literals;
using platform::TerminationSignals;

namespace {

TEST(TerminationSignals, EachSignalBecomesOneCallOnTheEventLoopAndTheOldHandlingComesBack)
{
    for (const int number : TerminationSignals::signalNumbers) {
        SCOPED_TRACE(number);
        struct sigaction before { };
        ASSERT_EQ(::sigaction(number, nullptr, &before), 0);
        int calls = 0;
        {
            TerminationSignals handled([&] { ++calls; });
            ASSERT_EQ(::raise(number), 0);
            EXPECT_EQ(calls, 0) << "called inside the signal handler";
            EXPECT_TRUE(platform::test::waitUntil([&] { return calls == 1; }, 5s));
            platform::test::expectNothingWithin(50ms, "a second call for the one signal");
            EXPECT_EQ(calls, 1);
        }
        struct sigaction now { };
        ASSERT_EQ(::sigaction(number, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, before.sa_handler);
    }
}

} // namespace
