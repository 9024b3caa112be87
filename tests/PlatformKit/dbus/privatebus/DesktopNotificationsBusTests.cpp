// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop notifications backend against a small notification service of
// our own on this test's private session bus.
#include "PlatformKit/dbus/DesktopNotifications.h"

#include "support/FakeDesktopServices.h"
#include "support/WaitUntil.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QImage>
#include <QObject>
#include <QVariantMap>

#include <gtest/gtest.h>

using platform::DesktopNotification;
using platform::FreedesktopNotifications;
using platform::test::waitUntil;

namespace {

// The well-known name the backend calls; the fixtures that stand in for a server register it.
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");

// Holds one Notify call's arguments as received; the actions list is not kept.
struct NotifyCall {
    QString appName;
    uint replacesID;
    QString appIcon;
    QString summary;
    QString body;
    QVariantMap hints;
    int expireTimeout;
};

// Takes Notify calls and numbers the notifications from 1, reusing the
// number of one it is asked to replace.
class FakeNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Stored in arrival order, so the tests index them by post.
    std::vector<NotifyCall> calls;
    uint lastID() const { return m_lastID; }

public slots:
    // An answer here lets the backend count notifications as allowed; the slow-server fixture
    // holds exactly this call to delay that answer.
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("sound")}; }
    uint Notify(const QString& appName, uint replacesID, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap& hints, int expireTimeout)
    {
        calls.push_back({appName, replacesID, appIcon, summary, body, hints, expireTimeout});
        // New notifications get 1, 2, 3 and so on. A call with a nonzero replacesID gets that same
        // number back, so replacing 1 returns 1 and the counter stays put.
        return replacesID != 0 ? replacesID : ++m_lastID;
    }

private:
    uint m_lastID = 0;
};

// The body is "body of " plus the title; the default sound is on, as the first post's sound-name
// hint shows.
DesktopNotification notification(const QString& identifier, const QString& title)
{
    return {identifier, title, QStringLiteral("body of ") + title, true, std::chrono::milliseconds(1)};
}

class DesktopNotificationsOnBus : public ::testing::Test {
protected:
    // Every test here needs the private session bus; without one, the test stops at once.
    void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no private session bus"; }

    // Whether the backend, asked now, says notifications are allowed.
    bool authorized()
    {
        std::optional<bool> answer;
        backend.checkAuthorization([&](bool value) { answer = value; });
        // The callback must not run inside checkAuthorization; only after that call returns does
        // the test wait for it.
        EXPECT_FALSE(answer) << "answers come later, not inside the call";
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        // A check that never answers counts as not allowed, after waitUntil has already failed the
        // test.
        return answer.value_or(false);
    }

    // Posts and waits until the service has answered.
    void post(const DesktopNotification& shown)
    {
        bool done = false;
        backend.post(shown, [&] { done = true; });
        // The completion callback runs even when no service shows the notification, which
        // NoServiceMeansNotAuthorizedAndNothingShown relies on.
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    FreedesktopNotifications backend;
};

class NotificationServiceOnBus : public DesktopNotificationsOnBus {
protected:
    void SetUp() override
    {
        DesktopNotificationsOnBus::SetUp();
        // A connection of its own, so calls really travel through the bus.
        ASSERT_TRUE(connection.isConnected());
        // Exports the fake's public slots at the standard object path, so Notify and
        // GetCapabilities answer D-Bus calls.
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                              QDBusConnection::ExportAllSlots));
        // Owning the well-known name is what lets the backend find the service.
        ASSERT_TRUE(connection.registerService(serviceName));
    }
    // Disconnecting the named connection releases the name, so the next test starts with no
    // service.
    void TearDown() override { QDBusConnection::disconnectFromBus(connection.name()); }

    FakeNotificationService service;
    // A connection named "fake", separate from QDBusConnection::sessionBus().
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake"));
};

TEST_F(NotificationServiceOnBus, AnsweringServiceAuthorizes)
{
    EXPECT_TRUE(authorized());
    bool granted = false;
    // requestAuthorization also answers true once the service replies.
    backend.requestAuthorization([&](bool value) { granted = value; });
    ASSERT_TRUE(waitUntil([&] { return granted; }));
}

TEST_F(NotificationServiceOnBus, PostsTitleBodyAndSound)
{
    post(notification(QStringLiteral("a"), QStringLiteral("Timer Completed")));
    ASSERT_EQ(service.calls.size(), 1u);
    const auto& call = service.calls.front();
    EXPECT_EQ(call.appName, u"Kelvane");
    EXPECT_EQ(call.appIcon, u"com.morrowfen.Kelvane");
    EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")).toString(), u"com.morrowfen.Kelvane");
    // The first post of an identifier replaces nothing.
    EXPECT_EQ(call.replacesID, 0u);
    EXPECT_EQ(call.summary, u"Timer Completed");
    EXPECT_EQ(call.body, u"body of Timer Completed");
    EXPECT_EQ(call.hints.value(QStringLiteral("sound-name")).toString(), u"message-new-instant");
    // A timeout of -1 leaves how long the notification stays up to the server.
    EXPECT_EQ(call.expireTimeout, -1);

    auto quiet = notification(QStringLiteral("b"), QStringLiteral("quiet"));
    quiet.playsDefaultSound = false;
    post(quiet);
    ASSERT_EQ(service.calls.size(), 2u);
    // With the default sound off, no sound-name hint is sent at all.
    EXPECT_FALSE(service.calls[1].hints.contains(QStringLiteral("sound-name")));
    EXPECT_FALSE(service.calls[1].hints.contains(QStringLiteral("image-data"))) << "no picture was given";
}

// A server that cannot find the themed name shows the picture sent along.
TEST_F(NotificationServiceOnBus, CarriesThePictureBesideTheIconName)
{
    // Unpremultiplied colours, one of them half transparent, and an odd width.
    QImage picture(3, 2, QImage::Format_ARGB32);
    // Three pixels a row at four bytes each gives a 12-byte stride with no padding; alpha 128 is
    // unpremultiplied, so the colour bytes must arrive as set.
    const QRgb pixels[2][3] = {{qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255), qRgba(0, 0, 255, 255)},
                               {qRgba(10, 20, 30, 128), qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 255)}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, pixels[y][x]);
    }
    int reads = 0;
    // The supplier counts its calls, so the test sees when, and how often, the picture is read.
    FreedesktopNotifications withPicture(QDBusConnection::sessionBus(), FreedesktopNotifications::defaultPatience, [&] {
        ++reads;
        return picture;
    });
    EXPECT_EQ(reads, 0) << "read when first needed, not at start";
    for (const char* title : {"first", "second"}) {
        bool done = false;
        withPicture.post(notification(QStringLiteral("a"), QString::fromLatin1(title)), [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    // Two posts but only one read: the picture is kept after the first.
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(service.calls.size(), 2u);

    for (const NotifyCall& call : service.calls) {
        EXPECT_EQ(call.appIcon, u"com.morrowfen.Kelvane");
        EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")).toString(), u"com.morrowfen.Kelvane");
        const QVariant hint = call.hints.value(QStringLiteral("image-data"));
        ASSERT_TRUE(hint.canConvert<QDBusArgument>());
        const auto argument = hint.value<QDBusArgument>();
        // The fields are width, height, row stride, alpha flag, bits per sample and channels, then
        // the pixel bytes.
        EXPECT_EQ(argument.currentSignature(), u"(iiibiiay)");
        int width = 0, height = 0, rowStride = 0, bitsPerSample = 0, channels = 0;
        bool hasAlpha = false;
        QByteArray bytes;
        argument.beginStructure();
        argument >> width >> height >> rowStride >> hasAlpha >> bitsPerSample >> channels >> bytes;
        argument.endStructure();
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(rowStride, 12);
        EXPECT_TRUE(hasAlpha);
        EXPECT_EQ(bitsPerSample, 8);
        EXPECT_EQ(channels, 4);
        // 12 bytes a row by 2 rows makes 24 bytes, no more.
        ASSERT_EQ(bytes.size(), rowStride * height);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Bytes are read as R, G, B, A per pixel, not in the memory order of
                // Format_ARGB32.
                const auto* rgba = reinterpret_cast<const uchar*>(bytes.constData()) + y * rowStride + x * 4;
                EXPECT_EQ(qRgba(rgba[0], rgba[1], rgba[2], rgba[3]), pixels[y][x]) << x << "," << y;
            }
        }
    }
}

TEST_F(NotificationServiceOnBus, SameIdentifierReplacesEvenInQuickSuccession)
{
    int done = 0;
    // Both leave before the first reply is back: the second must still know
    // which notification it replaces.
    for (int i = 0; i < 3; ++i)
        backend.post(notification(QStringLiteral("done"), QString::number(i)), [&] { ++done; });
    // All three posts leave before any reply; the wait is for all three callbacks.
    ASSERT_TRUE(waitUntil([&] { return done == 3; }));
    post(notification(QStringLiteral("other"), QStringLiteral("other")));

    ASSERT_EQ(service.calls.size(), 4u);
    // The first of the three gets number 1 from the service, and both later posts replace 1; the
    // last has summary "2".
    EXPECT_EQ(service.calls[0].replacesID, 0u);
    EXPECT_EQ(service.calls[1].replacesID, 1u);
    EXPECT_EQ(service.calls[2].replacesID, 1u);
    EXPECT_EQ(service.calls[2].summary, u"2");
    EXPECT_EQ(service.calls[3].replacesID, 0u) << "another identifier is another notification";
}

TEST_F(NotificationServiceOnBus, ReplacesOnlyANotificationStillShown)
{
    struct Case {
        const char* label;
        // Closed by the server between the two posts: the first, another, none.
        std::optional<bool> closesTheFirst;
        bool replaces;
    };
    const Case cases[] = {
        {"still shown", std::nullopt, true},
        {"closed", true, false},
        {"another one closed", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh backend per case starts with no memory of shown notifications, while the service
        // keeps numbering, so `first` differs in each case.
        FreedesktopNotifications fresh;
        service.calls.clear();
        const auto postOne = [&] {
            bool done = false;
            fresh.post(notification(QStringLiteral("done"), QStringLiteral("done")), [&] { done = true; });
            return waitUntil([&] { return done; });
        };
        ASSERT_TRUE(postOne());
        const uint first = service.lastID();
        if (c.closesTheFirst) {
            QDBusMessage closed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                             serviceName, QStringLiteral("NotificationClosed"));
            // NotificationClosed carries the id and a reason; first + 100 is a number the service
            // never gave out.
            closed << (*c.closesTheFirst ? first : first + 100) << 1u;
            // Sent on the connection that owns the service's name, as a real server's signal would
            // be.
            ASSERT_TRUE(connection.send(closed));
            // A question sent after the signal is answered after it arrives.
            ASSERT_TRUE(authorized());
        }
        ASSERT_TRUE(postOne());
        ASSERT_EQ(service.calls.size(), 2u);
        // Only when the first notification is still shown does the second post replace it; once it
        // is closed, the second is a new notification.
        EXPECT_EQ(service.calls[1].replacesID, c.replaces ? first : 0u);
    }
}

TEST_F(NotificationServiceOnBus, NothingArrivesAfterTheBackendIsGone)
{
    bool done = false;
    {
        // Destroyed right after both requests leave, before either answer can come back.
        FreedesktopNotifications shortLived;
        shortLived.post(notification(QStringLiteral("x"), QStringLiteral("x")), [&] { done = true; });
        shortLived.checkAuthorization([&](bool) { done = true; });
    }
    // Gives any replies time to arrive; neither callback may run.
    platform::test::expectNothingWithin(std::chrono::milliseconds(100), "an answer to a backend that is gone");
    EXPECT_FALSE(done);
}

TEST_F(DesktopNotificationsOnBus, NoServiceMeansNotAuthorizedAndNothingShown)
{
    const auto* bus = QDBusConnection::sessionBus().interface();
    // A service the bus would start on demand would answer, so the test cannot show its absence on
    // such a machine.
    if (bus->activatableServiceNames().value().contains(serviceName))
        GTEST_SKIP() << "this machine starts a notification service on demand";
    ASSERT_FALSE(bus->isServiceRegistered(serviceName).value());

    EXPECT_FALSE(authorized());
    // post's callback still runs with no service, though nothing is shown.
    post(notification(QStringLiteral("a"), QStringLiteral("lost")));
}

// A server that takes its time over the question whether it is there, or
// never answers it: it is there, so what it is sent still goes out.
class SlowNotificationServer : public DesktopNotificationsOnBus {
protected:
    void SetUp() override
    {
        DesktopNotificationsOnBus::SetUp();
        ASSERT_TRUE(connection.isConnected());
        // GetCapabilities calls are kept unanswered until answerHeld releases them.
        server.hold({QStringLiteral("GetCapabilities")});
        // Registers the fake server on the "slow" connection.
        ASSERT_TRUE(platform::test::serve(connection, server));
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(connection.name()); }

    platform::test::FakeNotificationServer server;
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("slow"));
};

TEST_F(SlowNotificationServer, ALateAnswerOrNoneStillAuthorizesAndTheNotificationGoesOut)
{
    struct Case {
        const char* label;
        std::chrono::milliseconds patience;
        bool answersLate;
    };
    // 20 s of patience outlasts the held question, which the test answers itself; with 300 ms and
    // no answer, the backend's patience runs out first.
    const Case cases[] = {
        {"answers after a while", std::chrono::milliseconds(20000), true},
        {"never answers", std::chrono::milliseconds(300), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FreedesktopNotifications slowBackend(QDBusConnection::sessionBus(), c.patience);
        std::optional<bool> answer;
        slowBackend.checkAuthorization([&](bool value) { answer = value; });
        const int held = server.heldCount();
        // Waits until the server holds the question, or an answer has already come, so a later
        // answerHeld has something to release.
        ASSERT_TRUE(waitUntil([&] { return server.heldCount() > held || answer.has_value(); }));
        if (c.answersLate) {
            // 300 ms without an answer shows the backend is waiting for the server rather than
            // giving up early.
            platform::test::expectNothingWithin(std::chrono::milliseconds(300), "an answer before the server's");
            EXPECT_FALSE(answer) << "answered before the server did";
            server.answerHeld();
        }
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, std::chrono::seconds(10)));
        // A late answer and no answer at all both count as allowed.
        EXPECT_EQ(answer, true) << "a slow server counted as none";

        const std::size_t received = server.received().size();
        bool done = false;
        slowBackend.post(notification(QStringLiteral("late"), QStringLiteral("Timer Completed")), [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
        // The notification still reaches the server, as one more received call.
        EXPECT_EQ(server.received().size(), received + 1);
    }
}

} // namespace

#include "DesktopNotificationsBusTests.moc"
