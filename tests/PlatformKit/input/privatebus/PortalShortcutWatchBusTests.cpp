// SPDX-License-Identifier: GPL-3.0-or-later
// The portal watch against a small GlobalShortcuts portal of our own on this
// test's private session bus.
#include "PlatformKit/input/FallbackShortcutWatch.h"
#include "PlatformKit/input/PortalShortcutWatch.h"

#include "support/WaitUntil.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

using platform::KeyModifier;
using platform::test::waitUntil;

namespace {

// One entry of ListShortcuts' a(sa{sv}).
struct KnownShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const KnownShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, KnownShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(KnownShortcut)

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// Answers CreateSession and BindShortcuts through Request objects the way
// the portal does, records what was bound, and sends Activated on demand.
// With a registry (xdg-desktop-portal 1.19 and later) it takes a program's id.
class FakeGlobalShortcutsPortal final : public QDBusVirtualObject {
public:
    QString session;
    QList<std::pair<QString, QString>> bound; // id, preferred trigger
    QStringList closed;
    QStringList calls; // the members called but Close, in order
    QString registeredId; // the id the program registered
    bool hasRegistry = true; // false: a portal older than 1.19
    bool registryTakesId = true; // false: no installed desktop entry has the id
    uint sessionResponse = 0; // 2: the portal ended it (GNOME's, for a program without an id)
    uint bindResponse = 0; // GNOME 48's dialog answers 2 to Add and to Cancel alike
    bool bindListsShortcuts = true; // what GNOME tells apart: the shortcuts it bound
    bool bindsThem = true; // false: answers yet binds none (Plasma 5.27's)

    explicit FakeGlobalShortcutsPortal(const QDBusConnection& bus)
        : m_bus(bus)
    {
        qDBusRegisterMetaType<KnownShortcut>();
        qDBusRegisterMetaType<QList<KnownShortcut>>();
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // The caller's unique bus name with its leading colon dropped and dots turned into
        // underscores, the form used in request and session paths; for example ":1.42" becomes
        // "1_42".
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        // Returning false leaves the message unhandled, so the bus answers the registry call with
        // an error, as an older portal without the registry would.
        if (message.interface() == QLatin1String("org.freedesktop.host.portal.Registry") && !hasRegistry)
            return false; // the bus answers "unknown interface"
        // Close is left out so that the list shows only the order of the setup calls that the
        // registry test compares.
        if (message.member() != QLatin1String("Close"))
            calls.append(message.member());
        if (message.interface() == QLatin1String("org.freedesktop.host.portal.Registry")) {
            // Refusing the id answers with an error and leaves registeredId unchanged, so a later
            // binding goes ahead without a registered id.
            if (!registryTakesId) {
                connection.send(
                    message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                             QStringLiteral("Could not register app ID: App info not found")));
                return true;
            }
            registeredId = message.arguments().at(0).toString();
            connection.send(message.createReply());
            return true;
        }
        // The session path combines portalPath, the sender and the caller's session_handle_token
        // from the options in argument 0. For example, ":1.42" with token "s1" gives
        // ".../session/1_42/s1". With sessionResponse 2, the Response reports the session as ended
        // even though the path is stored.
        if (message.member() == QLatin1String("CreateSession")) {
            const auto options = qdbus_cast<QVariantMap>(message.arguments().at(0));
            session = portalPath + "/session/" + sender + "/" + options.value("session_handle_token").toString();
            respond(message, connection, sender, options, {{QStringLiteral("session_handle"), session}},
                    sessionResponse);
            return true;
        }
        // Argument 1 holds the options, after the session handle. Every pair in bound is reported,
        // with its preferred trigger given as trigger_description.
        if (message.member() == QLatin1String("ListShortcuts")) {
            QList<KnownShortcut> known;
            for (const auto& [id, trigger] : bound)
                known.append({id, {{QStringLiteral("trigger_description"), trigger}}});
            respond(message, connection, sender, qdbus_cast<QVariantMap>(message.arguments().at(1)),
                    {{QStringLiteral("shortcuts"), QVariant::fromValue(known)}});
            return true;
        }
        // Argument 1 is the a(sa{sv}) array and argument 3 the options. The array arrives as a raw
        // QDBusArgument, so each structure is read by hand. With bindsThem false the shortcuts are
        // read but none is recorded.
        if (message.member() == QLatin1String("BindShortcuts")) {
            const auto shortcuts = message.arguments().at(1).value<QDBusArgument>();
            shortcuts.beginArray();
            while (!shortcuts.atEnd()) {
                QString id;
                QVariantMap properties;
                shortcuts.beginStructure();
                shortcuts >> id >> properties;
                shortcuts.endStructure();
                if (bindsThem)
                    bound.append({id, properties.value(QStringLiteral("preferred_trigger")).toString()});
            }
            shortcuts.endArray();
            // The listing holds everything bound so far, including pairs preset by a test or bound
            // in earlier calls, not only this call's shortcuts.
            QList<KnownShortcut> listed;
            for (const auto& [id, trigger] : bound)
                listed.append({id, {{QStringLiteral("trigger_description"), trigger}}});
            // An empty results map combined with a bindResponse of 2 is how the fallback cases
            // tell a dialog's Cancel apart from its Add.
            respond(message, connection, sender, qdbus_cast<QVariantMap>(message.arguments().at(3)),
                    bindListsShortcuts ? QVariantMap{{QStringLiteral("shortcuts"), QVariant::fromValue(listed)}}
                                       : QVariantMap(),
                    bindResponse);
            return true;
        }
        if (message.member() == QLatin1String("Close")) {
            // The recorded path is the object the Close was sent to. GoingAwayClosesTheSession
            // expects exactly one Close, on the session path.
            closed.append(message.path());
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

    // The signal carries the session handle, the shortcut id, a zero timestamp and empty options.
    // It goes out on m_bus to every listener, so the watch itself must drop sessions and ids that
    // are not its own.
    void activate(const QString& sessionPath, const QString& id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(sessionPath)) << id << qulonglong(0) << QVariantMap();
        m_bus.send(signal);
    }

private:
    // The request path is built from the sender and handle_token the same way as the session path.
    // The reply returns that path, and the Response signal follows at once on it. A code of 0 is
    // the portal's success.
    static void respond(const QDBusMessage& message, const QDBusConnection& connection, const QString& sender,
                        const QVariantMap& options, const QVariantMap& results, uint code = 0)
    {
        const QString request = portalPath + "/request/" + sender + "/" + options.value("handle_token").toString();
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response
            = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"), "Response");
        response << code << results;
        connection.send(response);
    }

    // Only activate uses this connection; handleMessage answers on the connection it is handed.
    QDBusConnection m_bus;
};

// The expected preferred triggers are derived from these: Control|Shift with 't' must be bound as
// "CTRL+SHIFT+T".
const QList<platform::Shortcut> shortcuts{
    {QStringLiteral("toggle"), QStringLiteral("Toggle"), KeyModifier::Control | KeyModifier::Shift, U't'},
    {QStringLiteral("reset"), QStringLiteral("Reset"), KeyModifier::Control | KeyModifier::Shift, U'r'},
};

// The fake portal lives on its own connection, so the watch on the session bus reaches it by the
// well-known name like a separate process.
class PortalShortcutsOnBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no private session bus";
        ASSERT_TRUE(m_portalBus.isConnected());
        // SubPath lets the request and session paths below portalPath, and Close on them, reach
        // handleMessage as well.
        ASSERT_TRUE(m_portalBus.registerVirtualObject(portalPath, &portal, QDBusConnection::SubPath));
        ASSERT_TRUE(m_portalBus.registerService(portalService));
    }

    void TearDown() override
    {
        // Unregistering and disconnecting release the portal's well-known name, so the next test
        // can claim it again.
        m_portalBus.unregisterObject(portalPath, QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(m_portalBus.name());
    }

    // This is declared before portal because portal copies the connection when it is constructed.
    QDBusConnection m_portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal");
    FakeGlobalShortcutsPortal portal{m_portalBus};
};

TEST_F(PortalShortcutsOnBus, BindsBothShortcutsWithTheirPreferredTriggers)
{
    platform::PortalShortcutWatch watch(QDBusConnection::sessionBus(), shortcuts, [](const QString&) {});
    ASSERT_TRUE(waitUntil([&] { return watch.isBound(); }));
    EXPECT_EQ(portal.bound,
              (QList<std::pair<QString, QString>>{{"toggle", "CTRL+SHIFT+T"}, {"reset", "CTRL+SHIFT+R"}}));
}

TEST_F(PortalShortcutsOnBus, ActivationsOfItsOwnSessionAreReported)
{
    QStringList activated;
    platform::PortalShortcutWatch watch(QDBusConnection::sessionBus(), shortcuts,
                                        [&](const QString& id) { activated.append(id); });
    ASSERT_TRUE(waitUntil([&] { return watch.isBound(); }));

    // Only the last two activations belong to this watch: the first names another session and the
    // second an id it never bound.
    portal.activate(portalPath + "/session/someone_else/1", QStringLiteral("toggle"));
    portal.activate(portal.session, QStringLiteral("unknown"));
    portal.activate(portal.session, QStringLiteral("reset"));
    portal.activate(portal.session, QStringLiteral("toggle"));
    // The portal's signals come in order: once the last is in, so is the rest.
    ASSERT_TRUE(waitUntil([&] { return activated.size() >= 2 && activated.last() == QStringLiteral("toggle"); }));
    EXPECT_EQ(activated, (QStringList{"reset", "toggle"}));
}

TEST_F(PortalShortcutsOnBus, GoingAwayClosesTheSession)
{
    auto watch = std::make_unique<platform::PortalShortcutWatch>(QDBusConnection::sessionBus(), shortcuts,
                                                                 [](const QString&) {});
    ASSERT_TRUE(waitUntil([&] { return watch->isBound(); }));
    // Destroying the watch must Close its session on the portal.
    watch.reset();
    EXPECT_TRUE(waitUntil([&] { return portal.closed == QStringList{portal.session}; }));
}

// Outside a sandbox the program names itself before its first call, so that
// the portal lists the shortcuts under its name; an older portal has no
// registry, and the shortcuts are bound all the same.
TEST_F(PortalShortcutsOnBus, TheProgramRegistersItsIdBeforeItsSessionWherePortalHasARegistry)
{
    // Both rounds share the fixture's portal, so its records are reset for each round.
    for (const bool hasRegistry : {true, false}) {
        SCOPED_TRACE(hasRegistry ? "with a registry" : "an older portal");
        portal.hasRegistry = hasRegistry;
        portal.calls.clear();
        portal.registeredId.clear();
        platform::PortalShortcutWatch watch(
            QDBusConnection::sessionBus(), shortcuts, [](const QString&) {}, QStringLiteral("com.morrowfen.Kelvane"));
        ASSERT_TRUE(waitUntil([&] { return watch.isBound(); }));
        // Clearing bound keeps the second round from finding both shortcuts known and skipping
        // BindShortcuts.
        portal.bound.clear();
        const QStringList session{"CreateSession", "ListShortcuts", "BindShortcuts"};
        EXPECT_EQ(portal.calls, hasRegistry ? QStringList{"Register"} + session : session);
        EXPECT_EQ(portal.registeredId, hasRegistry ? QStringLiteral("com.morrowfen.Kelvane") : QString());
    }
}

// What the portal keeps from an earlier start is not bound again (Plasma 6.3
// sends the user to its settings at every binding); a shortcut it does not
// know yet is.
TEST_F(PortalShortcutsOnBus, ALaterStartBindsOnlyWhatThePortalDoesNotKnow)
{
    // The known triggers are spelled differently from the preferred ones, and reset's even uses
    // other keys. "both known" still expects no binding, so a shortcut counts as known by its id
    // alone.
    const struct {
        const char* name;
        QList<std::pair<QString, QString>> known;
        bool binds;
    } cases[] = {
        {"both known", {{"toggle", "Ctrl+Shift+T"}, {"reset", "Ctrl+Alt+R"}}, false},
        {"one known", {{"toggle", "Ctrl+Shift+T"}}, true},
        {"none known", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Presetting bound stands in for what the portal kept from an earlier start; ListShortcuts
        // reports it back.
        portal.bound = c.known;
        portal.calls.clear();
        platform::PortalShortcutWatch watch(QDBusConnection::sessionBus(), shortcuts, [](const QString&) {});
        ASSERT_TRUE(waitUntil([&] { return watch.isBound(); }));
        EXPECT_EQ(portal.calls.contains(QStringLiteral("BindShortcuts")), c.binds);
    }
}

// No fake portal is registered in this test, so the portal calls get no service and the watch must
// report itself unavailable.
TEST(PortalShortcutsWithoutPortal, StaySilentAndSaySo)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no private session bus";
    platform::PortalShortcutWatch watch(
        QDBusConnection::sessionBus(), shortcuts, [](const QString&) {}, QStringLiteral("com.morrowfen.Kelvane"));
    EXPECT_TRUE(waitUntil([&] { return watch.isUnavailable(); }));
    EXPECT_FALSE(watch.isBound());
}

// Where there is no portal, or it will not serve the program (no session; a
// binding that binds none; or the id refused, then the binding), the other
// watch takes over. Where it
// binds the shortcuts, or the user turns them down in its dialog, the
// portal's answer stands.
TEST(PortalShortcutsWithoutPortal, TheFallbackTakesOverOnlyWherePortalWillNotServe)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no private session bus";
    const struct {
        const char* name;
        bool portalThere;
        bool registryTakesId;
        uint sessionResponse;
        uint bindResponse;
        bool bindListsShortcuts;
        bool bindsThem;
        bool bound;
        bool fallsBack;
    } cases[] = {
        {"no portal", false, true, 0, 0, true, true, false, true},
        {"the portal binds them", true, true, 0, 0, true, true, true, false},
        {"the portal ends the session", true, true, 2, 0, true, true, false, true},
        {"GNOME's dialog: Add", true, true, 0, 2, true, true, true, false},
        {"GNOME's dialog: Cancel", true, true, 0, 2, false, true, false, false},
        {"the user says no", true, true, 0, 1, false, true, false, false},
        {"GNOME, the id unknown: the binding refused", true, false, 0, 2, false, true, false, true},
        {"Plasma 5.27: answers yes, binds none", true, true, 0, 0, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh connection and portal, so the settings, calls and well-known name
        // do not carry over between cases.
        QDBusConnection portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fallback-portal");
        FakeGlobalShortcutsPortal portal(portalBus);
        portal.registryTakesId = c.registryTakesId;
        portal.sessionResponse = c.sessionResponse;
        portal.bindResponse = c.bindResponse;
        portal.bindListsShortcuts = c.bindListsShortcuts;
        portal.bindsThem = c.bindsThem;
        // With portalThere false nothing is registered, which models a bus with no portal.
        if (c.portalThere) {
            ASSERT_TRUE(portalBus.registerVirtualObject(portalPath, &portal, QDBusConnection::SubPath));
            ASSERT_TRUE(portalBus.registerService(portalService));
        }
        int fallbacks = 0;
        auto watch = std::make_unique<platform::PortalShortcutWatch>(
            QDBusConnection::sessionBus(), shortcuts, [](const QString&) {}, QStringLiteral("com.morrowfen.Kelvane"));
        // The raw pointer is kept before ownership moves into the fallback, so the test can still
        // ask the portal watch whether it bound.
        const platform::PortalShortcutWatch* portalWatch = watch.get();
        // The factory only counts how often the fallback is taken; it builds no second watch.
        platform::FallbackShortcutWatch fallback(std::move(watch), [&]() -> std::unique_ptr<platform::ShortcutWatch> {
            ++fallbacks;
            return nullptr;
        });
        if (c.fallsBack) {
            EXPECT_TRUE(waitUntil([&] { return fallbacks == 1; }));
        } else {
            // The portal's last answer, to the binding.
            EXPECT_TRUE(waitUntil([&] { return portal.calls.contains(QStringLiteral("BindShortcuts")); }));
            // The wait is capped at 500 ms. In the cases expected to stay unbound it runs the full
            // time, to show that isBound does not turn true late.
            EXPECT_EQ(waitUntil([&] { return portalWatch->isBound(); }, std::chrono::milliseconds(500)), c.bound);
            EXPECT_EQ(fallbacks, 0);
        }
        // The same cleanup as the fixture's TearDown, so the next case can register the name
        // again.
        portalBus.unregisterObject(portalPath, QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(portalBus.name());
    }
}

} // namespace
