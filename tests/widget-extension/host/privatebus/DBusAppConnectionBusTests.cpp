// SPDX-License-Identifier: GPL-3.0-or-later
// The widget program's calls to the program on a real session bus: each test
// runs under its own dbus-run-session, the program played by an object on a
// second connection.
#include "widget-extension/host/DBusAppConnection.h"

#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::test::expectNothingWithin;
using platform::test::waitUntil;

namespace {

// The well-known name and object path the fake program claims. The connection under test is built
// with the same two, so its calls reach the fake only once runProgram has registered both.
const QString serviceName = QStringLiteral("com.morrowfen.KelvaneWidgetTest");
const QString objectPath = QStringLiteral("/com/morrowfen/KelvaneWidgetTest");

// FakeApplication exports its slots under the interface named in its class info. Activate counts
// calls and Open appends every URI it gets, so a test can check both how many arrived and what
// they held.
class FakeApplication : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public slots:
    void Activate(const QVariantMap&) { ++activations; }
    void Open(const QStringList& uris, const QVariantMap&) { opened += uris; }

public:
    int activations = 0;
    QStringList opened;
};

class AppConnectionOnBus : public ::testing::Test {
protected:
    // Every test needs a session bus; without one the fixture fails before any call is made.
    void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()); }

    void TearDown() override
    {
        // m_owner is set only by runProgram, so a test that never started the program skips this.
        // Unregistering and disconnecting the named connection frees the service name for the next
        // test.
        if (m_owner) {
            m_owner->unregisterObject(objectPath);
            m_owner->unregisterService(serviceName);
            QDBusConnection::disconnectFromBus(m_owner->name());
        }
    }

    // The program running: its name taken on a connection of its own.
    void runProgram()
    {
        // A second, named connection plays the program, so the service name is owned by a
        // different peer from the one DBusAppConnection calls from.
        m_owner = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("program"));
        ASSERT_TRUE(m_owner->registerObject(objectPath, &m_app, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_owner->registerService(serviceName));
    }

    DBusAppConnection connection()
    {
        // The two fallbacks record what happens when nothing answers on the bus: the first counts
        // starts, the second collects the URLs handed to the desktop.
        return DBusAppConnection(serviceName, objectPath,
                                 {[this] { ++m_started; }, [this](const QUrl& url) { m_handedToDesktop << url; }});
    }

    FakeApplication m_app;
    std::optional<QDBusConnection> m_owner;
    int m_started = 0;
    QList<QUrl> m_handedToDesktop;
};

TEST_F(AppConnectionOnBus, ARunningProgramIsActivatedAndGetsTheLinks)
{
    runProgram();
    DBusAppConnection app = connection();
    app.activate();
    app.open(QUrl(QStringLiteral("kelvane://settings")));
    // Calls cross the bus asynchronously, so the test polls for up to five seconds until both have
    // reached the fake.
    EXPECT_TRUE(waitUntil([&] { return m_app.activations == 1 && m_app.opened.size() == 1; }, 5s));
    EXPECT_EQ(m_app.opened, QStringList{QStringLiteral("kelvane://settings")});
    // A short quiet window makes sure no fallback fires late after the program has already
    // answered.
    expectNothingWithin(100ms, "a start or a hand-over to the desktop beside the running program");
    EXPECT_EQ(m_started, 0);
    EXPECT_TRUE(m_handedToDesktop.isEmpty());
}

TEST_F(AppConnectionOnBus, WithoutTheProgramItIsStartedAndLinksGoToTheDesktop)
{
    // No runProgram here: the service name has no owner, so both calls must end in the fallbacks.
    DBusAppConnection app = connection();
    app.activate();
    app.open(QUrl(QStringLiteral("kelvane://custom")));
    EXPECT_TRUE(waitUntil([&] { return m_started == 1 && m_handedToDesktop.size() == 1; }, 5s));
    EXPECT_EQ(m_handedToDesktop.value(0), QUrl(QStringLiteral("kelvane://custom")));
}

} // namespace

#include "DBusAppConnectionBusTests.moc"
