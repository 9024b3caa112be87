// SPDX-License-Identifier: GPL-3.0-or-later
// Do-not-disturb as a notification server of our own on this test's private
// session bus announces it.
#include "PlatformKit/session/NotificationServerInhibition.h"

#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::test::expectNothingWithin;
using platform::test::waitUntil;

namespace {

// The well-known name and object path the fake servers claim on the private bus.
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

// Exports a read-only Inhibited property backed by a plain field. Tests change the field directly,
// so the next property read over the bus returns the new value even when no signal was sent.
class FakeServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ inhibited)
public:
    bool inhibited() const { return isInhibited; }
    // Set by a test before start(), or before an announce() that only invalidates the property.
    bool isInhibited = false;
};

// dunst, which tells it only by a property of its own interface.
class FakeDunst final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.dunstproject.cmd0")
    Q_PROPERTY(bool paused READ paused)
public:
    bool paused() const { return isPaused; }
    // Backs dunst's "paused" property in the same way isInhibited backs Inhibited.
    bool isPaused = false;
};

// A server without the property, as most are.
class PlainServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public Q_SLOTS:
    // Gives the object something to export on the standard interface while it has no Inhibited
    // property.
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

class NotificationServerOnBus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no private session bus"; }
    // Dropping the "fake" connection releases the service name, so the next test can connect under
    // the same name and claim it again.
    void TearDown() override { QDBusConnection::disconnectFromBus(connection.name()); }

    // The object is registered before the name. Once the name appears, a property read prompted by
    // it finds the object already answering.
    void start(QObject& served)
    {
        ASSERT_TRUE(connection.registerObject(objectPath, &served,
                                              QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(connection.registerService(serviceName));
    }
    // Drops only the name and keeps the connection open, which looks to watchers like the server
    // leaving the bus.
    void leave() { ASSERT_TRUE(connection.unregisterService(serviceName)); }

    // The server's change signal, with the new value or only its name.
    void announce(const QVariantMap& changed, const QStringList& invalidated = {},
                  const QString& interface = QStringLiteral("org.freedesktop.Notifications"))
    {
        // The PropertiesChanged signal is built by hand, with arguments in the standard order:
        // interface, changed values, invalidated names.
        QDBusMessage signal = QDBusMessage::createSignal(objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << interface << changed << invalidated;
        ASSERT_TRUE(connection.send(signal));
    }

    FakeServer server;
    // A connection of its own, apart from sessionBus(), so the fake server is a different peer
    // from the code under test.
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake"));
};

// The value must be read when the inhibition starts, with no change signal sent at all.
TEST_F(NotificationServerOnBus, ReadsThePropertyAtStart)
{
    server.isInhibited = true;
    start(server);
    platform::NotificationServerInhibition inhibition;
    EXPECT_TRUE(waitUntil([&] { return inhibition.isOn(); }));
}

TEST_F(NotificationServerOnBus, FollowsTheChangeSignal)
{
    start(server);
    platform::NotificationServerInhibition inhibition;
    // Waits long enough that a wrong initial read would have arrived before the value is checked.
    expectNothingWithin(100ms, "an inhibition read from a server that has none");
    ASSERT_FALSE(inhibition.isOn());

    announce({{QStringLiteral("Inhibited"), true}});
    EXPECT_TRUE(waitUntil([&] { return inhibition.isOn(); }));
    announce({{QStringLiteral("Inhibited"), false}});
    EXPECT_TRUE(waitUntil([&] { return !inhibition.isOn(); }));

    // Only the name: the value is read again.
    server.isInhibited = true;
    // The signal names Inhibited without a value. The inhibition has to fetch it again, and gets
    // true because isInhibited was set just before.
    announce({}, {QStringLiteral("Inhibited")});
    EXPECT_TRUE(waitUntil([&] { return inhibition.isOn(); }));
}

TEST_F(NotificationServerOnBus, ServerThatComesAndGoes)
{
    // Created before any peer owns the name, so the server's later arrival must be noticed and
    // read.
    platform::NotificationServerInhibition inhibition;
    expectNothingWithin(100ms, "an inhibition without a server");
    EXPECT_FALSE(inhibition.isOn()) << "no server";

    server.isInhibited = true;
    start(server);
    EXPECT_TRUE(waitUntil([&] { return inhibition.isOn(); })) << "read when it appears";
    // The last value read was true, yet it must drop to off once the owner of the name is gone.
    leave();
    EXPECT_TRUE(waitUntil([&] { return !inhibition.isOn(); })) << "off once it has left";
}

// dunst's paused property, on its own interface, counts as inhibition too.
TEST_F(NotificationServerOnBus, DunstPausedCounts)
{
    FakeDunst dunst;
    dunst.isPaused = true;
    start(dunst);
    platform::NotificationServerInhibition inhibition;
    EXPECT_TRUE(waitUntil([&] { return inhibition.isOn(); })) << "read at start";

    const QString dunstInterface = QStringLiteral("org.dunstproject.cmd0");
    announce({{QStringLiteral("paused"), false}}, {}, dunstInterface);
    EXPECT_TRUE(waitUntil([&] { return !inhibition.isOn(); }));
    // The standard interface's name alone is not dunst's property.
    announce({{QStringLiteral("paused"), true}});
    expectNothingWithin(100ms, "the standard interface's change taken for dunst's");
    EXPECT_FALSE(inhibition.isOn());
    announce({{QStringLiteral("paused"), true}}, {}, dunstInterface);
    EXPECT_TRUE(waitUntil([&] { return inhibition.isOn(); }));
}

TEST_F(NotificationServerOnBus, ServerWithoutThePropertyNeverInhibits)
{
    PlainServer plain;
    start(plain);
    platform::NotificationServerInhibition inhibition;
    // A longer wait, giving any wrong read time to arrive before the check.
    expectNothingWithin(200ms, "an inhibition from a server without the property");
    EXPECT_FALSE(inhibition.isOn());
}

} // namespace

#include "NotificationServerInhibitionBusTests.moc"
