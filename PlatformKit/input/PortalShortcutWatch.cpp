// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/PortalShortcutWatch.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/input/PortalBinding.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <algorithm>
#include <utility>

namespace {

// The portal's bus name and object, and the interfaces used: GlobalShortcuts for the calls,
// Request for each call's answer, and the host registry that takes an application id.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString registryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
    QString id;
    // When binding, the map carries description and preferred_trigger. When a list is read back,
    // only the id is used.
    QVariantMap properties;
};

// Writes one entry as a D-Bus structure (sa{sv}). The id must come before the properties to match
// that signature.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// The portal builds Request and Session paths from these tokens, so each call needs a new one. The
// counter is shared by every watch in the process: the first call gives kelvane1, the next
// kelvane2.
QString uniqueToken()
{
    static int counter = 0;
    return QStringLiteral("kelvane%1").arg(++counter);
}

} // namespace

// Lets a QVariant hold the entry, which QVariant::fromValue(entries) and qdbus_cast rely on.
Q_DECLARE_METATYPE(PortalShortcut)

namespace {

// The ids a Request's results list under "shortcuts".
QStringList listedIds(const QVariantMap& results)
{
    QStringList ids;
    // Results with no "shortcuts" key give an empty list.
    for (const PortalShortcut& shortcut : qdbus_cast<QList<PortalShortcut>>(results.value(QStringLiteral("shortcuts"))))
        ids << shortcut.id;
    return ids;
}

} // namespace

namespace platform {

PortalShortcutWatch::PortalShortcutWatch(const QDBusConnection& bus, QList<Shortcut> shortcuts,
                                         ShortcutActivated onActivated, const QString& appId)
    : m_bus(bus)
    , m_shortcuts(std::move(shortcuts))
    , m_onActivated(std::move(onActivated))
{
    // Both the entry and its list must be registered before any call writes or reads them.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // Without a bus nothing is sent, and neither bound nor unavailable is ever emitted, so a
    // FallbackShortcutWatch does not fall back.
    if (!m_bus.isConnected())
        return;
    // Activated comes for any session of the portal; activated() keeps only this watch's session.
    m_bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(activated(QDBusMessage)));
    // With no id, the session is created at once and m_idRefused stays false.
    if (appId.isEmpty()) {
        createSession();
        return;
    }
    // The portal may serve calls out of order: the session waits for the answer.
    QDBusMessage registration
        = QDBusMessage::createMethodCall(portalService, portalPath, registryInterface, QStringLiteral("Register"));
    registration << appId << QVariantMap();
    // The watcher is a child of this watch, so an unfinished call goes away with it.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(registration), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, appId](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<> reply = *finished;
        // An older portal has no registry, and no portal has none at all:
        // the session's own call tells.
        const QDBusError::ErrorType error = reply.isError() ? reply.error().type() : QDBusError::NoError;
        // Only errors meaning there is no registry or no portal are let pass. Any other error
        // marks the id refused, and portalBinding then reads a refused binding as Unserved rather
        // than Declined.
        if (error != QDBusError::NoError && error != QDBusError::UnknownInterface && error != QDBusError::UnknownMethod
            && error != QDBusError::ServiceUnknown && error != QDBusError::UnknownObject) {
            qCWarning(lcInput).noquote() << "the desktop portal did not take the program's id" << appId
                                         << "(its desktop entry is looked for among the installed ones):"
                                         << reply.error().message();
            m_idRefused = true;
        }
        // The session is created whatever the registration's outcome.
        createSession();
    });
}

PortalShortcutWatch::~PortalShortcutWatch()
{
    // No session was ever named, so there is nothing to close.
    if (m_session.isEmpty())
        return;
    // Nothing waits for the answer: the watch is being destroyed.
    m_bus.asyncCall(QDBusMessage::createMethodCall(
        portalService, m_session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")));
}

void PortalShortcutWatch::createSession()
{
    // This token names the Session; request() adds a separate handle_token that names the Request.
    request(QStringLiteral("CreateSession"), {QVariantMap{{QStringLiteral("session_handle_token"), uniqueToken()}}},
            SLOT(sessionCreated(uint, QVariantMap)));
}

void PortalShortcutWatch::request(const QString& method, QVariantList arguments, const char* slot)
{
    // The portal names the Request object after the sender and the token;
    // listen before calling so that a quick answer is not lost.
    const QString token = uniqueToken();
    // For example, unique name :1.42 becomes 1_42, so with token kelvane3 the predicted path is
    // /org/freedesktop/portal/desktop/request/1_42/kelvane3.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_pendingRequest = QStringLiteral("%1/request/%2/%3").arg(portalPath, sender, token);
    listenForResponse(m_pendingRequest, slot);

    // The caller's last argument must be the options map. The token is merged into it so that the
    // portal uses the predicted path.
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, slot](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            // Whoever made the watch says whether another road is left.
            qCInfo(lcInput).noquote() << "the desktop portal does not take global shortcuts:"
                                      << reply.error().message();
            // An error on the call itself, for any of the three methods, ends the portal road for
            // good.
            becameUnavailable();
            return;
        }
        // An older portal may pick another path than the one predicted.
        if (reply.value().path() != m_pendingRequest) {
            // The listener on the predicted path is kept, and another is added for the path the
            // portal reports.
            m_pendingRequest = reply.value().path();
            listenForResponse(m_pendingRequest, slot);
        }
    });
}

void PortalShortcutWatch::listenForResponse(const QString& path, const char* slot)
{
    m_bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), this, slot);
}

void PortalShortcutWatch::sessionCreated(uint response, const QVariantMap& results)
{
    // GNOME's portal ends the session of a program it has no id for.
    if (response != 0) {
        // A refused session leaves no way through the portal, so besides the log line the watch
        // reports itself unavailable.
        refused(response);
        becameUnavailable();
        return;
    }
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // A string by the portal's documentation; some send an object path.
    m_session = handle.metaType() == QMetaType::fromType<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                                            : handle.toString();
    // An empty handle is only logged. unavailable is not emitted, so no fallback starts.
    if (m_session.isEmpty()) {
        qCWarning(lcInput) << "no global shortcuts: the desktop portal named no session";
        return;
    }
    // The portal keeps what a program bound under its id, and binding again
    // may send the user to the desktop's settings each time (Plasma 6.3):
    // bind only what it does not know yet.
    request(QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap()},
            SLOT(shortcutsListed(uint, QVariantMap)));
}

void PortalShortcutWatch::shortcutsListed(uint response, const QVariantMap& results)
{
    // A failed listing counts as knowing none of them, so all are bound again.
    const QStringList known = response == 0 ? listedIds(results) : QStringList();
    // When every id is known, or there are no shortcuts, binding is skipped. Response 0 with empty
    // results has no "shortcuts" key, so listed stays empty and portalBinding gives Bound.
    if (std::all_of(m_shortcuts.cbegin(), m_shortcuts.cend(),
                    [&](const Shortcut& shortcut) { return known.contains(shortcut.id); })) {
        shortcutsBound(0, {});
        return;
    }

    QList<PortalShortcut> entries;
    for (const Shortcut& shortcut : m_shortcuts) {
        // Every shortcut is sent, the known ones included.
        entries.append({shortcut.id,
                        {{QStringLiteral("description"), shortcut.description},
                         {QStringLiteral("preferred_trigger"), triggerText(shortcut)}}});
    }
    // The arguments are the session, the entries, an empty parent window and the options.
    request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(entries), QString(), QVariantMap()},
            SLOT(shortcutsBound(uint, QVariantMap)));
}

void PortalShortcutWatch::shortcutsBound(uint response, const QVariantMap& results)
{
    std::optional<QStringList> listed;
    // A missing key leaves listed empty, which portalBinding treats differently from an empty
    // list. With response 0, a missing key gives Bound, while a key listing none of the asked ids
    // gives Unserved.
    if (results.contains(QStringLiteral("shortcuts")))
        listed = listedIds(results);
    QStringList asked;
    for (const Shortcut& shortcut : m_shortcuts)
        asked << shortcut.id;
    switch (portalBinding(response, listed, asked, m_idRefused)) {
    case PortalBinding::Bound:
        qCInfo(lcInput) << "global shortcuts through the desktop portal";
        m_bound = true;
        Q_EMIT bound();
        return;
    case PortalBinding::Declined:
        // A decline is logged but not reported as unavailable, so no fallback overrides the user's
        // answer.
        refused(response);
        return;
    case PortalBinding::Unserved:
        // Response 0 here means the results listed shortcuts, but none of the asked ids.
        if (response == 0)
            qCWarning(lcInput) << "no global shortcuts: the desktop portal bound none of them";
        else
            refused(response);
        becameUnavailable();
        return;
    }
}

void PortalShortcutWatch::refused(uint response)
{
    // 1: the user said no, which is theirs to say; 2: the portal ended it otherwise.
    if (response == 1)
        qCInfo(lcInput) << "no global shortcuts: the user declined them at the desktop portal";
    else
        qCWarning(lcInput) << "no global shortcuts: the desktop portal ended the request";
}

void PortalShortcutWatch::becameUnavailable()
{
    // std::exchange returns the old value, so only the first call emits.
    if (std::exchange(m_unavailable, true))
        return;
    Q_EMIT unavailable();
}

void PortalShortcutWatch::activated(const QDBusMessage& message)
{
    // (o session_handle, s shortcut_id, t timestamp, a{sv} options)
    const QVariantList arguments = message.arguments();
    // Ignores activations before the session exists, short argument lists, and activations for
    // other sessions on the same portal.
    if (m_session.isEmpty() || arguments.size() < 2 || arguments.at(0).value<QDBusObjectPath>().path() != m_session)
        return;
    const QString id = arguments.at(1).toString();
    // Ids the watch did not bind are dropped, and the callback gets the id as the portal sent it.
    for (const Shortcut& shortcut : m_shortcuts) {
        if (shortcut.id == id) {
            m_onActivated(id);
            return;
        }
    }
}

} // namespace platform
