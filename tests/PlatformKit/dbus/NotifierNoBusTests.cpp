// SPDX-License-Identifier: GPL-3.0-or-later
// Without a session bus (this binary's main points it at a missing socket),
// the notifier posts nothing and observes nothing, and says nothing about it.
#include "PlatformKit/dbus/DBusNotifier.h"

#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Collects every message of any type, so a debug line counts against the test as much as a warning
// does.
QStringList messages;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messages << message;
}

TEST(NotifierWithoutBus, PostAndObserveAreSilentAndNeverFire)
{
    messages.clear();
    // The handler is installed before the notifier is made, so messages from its construction are
    // caught too.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const auto start = std::chrono::steady_clock::now();

    platform::DBusNotifier notifier;
    int fired = 0;
    auto token = notifier.observe(QStringLiteral("com.morrowfen.kelvane.commandQueued"), [&] { ++fired; });
    notifier.post(QStringLiteral("com.morrowfen.kelvane.commandQueued"));
    notifier.post(QStringLiteral("com.morrowfen.kelvane.commandQueued"));
    // The time is taken before the 200 ms wait, so the 2 s limit covers only construction, observe
    // and the two posts, which must not stall looking for a bus.
    const auto elapsed = std::chrono::steady_clock::now() - start;
    platform::test::expectNothingWithin(200ms, "a delivery without a bus");
    // Dropping the token ends the observation; posting afterwards must stay just as silent.
    token.reset();
    notifier.post(QStringLiteral("after"));

    qInstallMessageHandler(previous);
    EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(elapsed, 2s);
}

TEST(NotifierWithoutBus, ObserveStillReturnsAToken)
{
    platform::DBusNotifier notifier;
    const auto token = notifier.observe(QStringLiteral("x"), [] {});
    // A token comes back even though nothing can be observed without a bus.
    EXPECT_TRUE(token);
}

} // namespace
