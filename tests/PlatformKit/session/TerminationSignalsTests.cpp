// SPDX-License-Identifier: GPL-3.0-or-later
// The session's termination signals reach the event loop as a call, and leave
// the process running until it ends itself; one the program was started with
// ignored stays ignored.
#include "PlatformKit/session/TerminationSignals.h"

#include "support/FreshProcess.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>

#include <csignal>

using namespace std::chrono_literals;
using platform::TerminationSignals;

namespace {

void (*disposition(int number))(int)
{
    struct sigaction now { };
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

// Sets `number`'s handling for the scope, as the program's parent left it.
class StartedWith {
public:
    StartedWith(int number, void (*handler)(int))
        : m_number(number)
    {
        struct sigaction action { };
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, &m_before);
    }
    ~StartedWith() { ::sigaction(m_number, &m_before, nullptr); }
    StartedWith(const StartedWith&) = delete;
    StartedWith& operator=(const StartedWith&) = delete;

private:
    int m_number;
    struct sigaction m_before { };
};

TEST(TerminationSignals, EachSignalBecomesOneCallOnTheEventLoopUnlessStartedIgnored)
{
    for (const int number : TerminationSignals::signalNumbers) {
        for (const bool ignored : {false, true}) {
            SCOPED_TRACE(testing::Message() << "signal " << number << (ignored ? ", started ignored" : ""));
            const StartedWith parent(number, ignored ? SIG_IGN : SIG_DFL);
            int calls = 0;
            {
                TerminationSignals handled([&] { ++calls; });
                ASSERT_EQ(::raise(number), 0);
                EXPECT_EQ(calls, 0) << "called inside the signal handler";
                if (ignored) {
                    platform::test::expectNothingWithin(200ms, "a call for a signal started ignored");
                    EXPECT_EQ(calls, 0);
                    EXPECT_EQ(disposition(number), SIG_IGN) << "the inherited ignore was overridden";
                } else {
                    EXPECT_TRUE(platform::test::waitUntil([&] { return calls == 1; }, 5s));
                    platform::test::expectNothingWithin(50ms, "a second call for the one signal");
                    EXPECT_EQ(calls, 1);
                }
            }
            EXPECT_EQ(disposition(number), ignored ? SIG_IGN : SIG_DFL) << "the earlier handling did not come back";
        }
    }
}

TEST(TerminationSignals, HeldUntilExitTheSignalsAreDroppedOnceTheObjectIsGone)
{
    // The handling stays for the rest of the process: not this one's.
    platform::test::runInAFreshProcess([] {
        for (const int number : TerminationSignals::signalNumbers)
            ::signal(number, SIG_DFL);
        int calls = 0;
        {
            TerminationSignals held([&] { ++calls; });
            held.holdUntilExit();
        }
        for (const int number : TerminationSignals::signalNumbers) {
            SCOPED_TRACE(number);
            // With the default handling back, this would end the process.
            ASSERT_EQ(::raise(number), 0);
            EXPECT_NE(disposition(number), SIG_DFL);
        }
        platform::test::expectNothingWithin(50ms, "a call after the object was gone");
        EXPECT_EQ(calls, 0) << "called after the object was gone";
    });
}

} // namespace
