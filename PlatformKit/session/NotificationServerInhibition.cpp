// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/session/NotificationServerInhibition.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/dbus/NotificationServer.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

using notificationServer::objectPath;
using notificationServer::serviceName;
// Both the Get calls and the PropertiesChanged signal use this interface.
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// A server that does not answer within five seconds gets an error reply, which counts as not
// holding notifications back.
constexpr int readTimeoutMs = 5000;

// Where a server tells that it holds notifications back: the standard
// property, and dunst's own, which is all dunst 1.9 has.
struct HoldFlag {
    QLatin1StringView interface;
    QLatin1StringView property;
};
const HoldFlag holdFlags[] = {
    {QLatin1StringView("org.freedesktop.Notifications"), QLatin1StringView("Inhibited")},
    {QLatin1StringView("org.dunstproject.cmd0"), QLatin1StringView("paused")},
};
// read and propertiesChanged index holdFlags by the positions in m_held, so both must have the
// same length.
static_assert(std::size(holdFlags) == 2, "one held flag per property");

} // namespace

NotificationServerInhibition::NotificationServerInhibition(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // Without a bus nothing is watched or read.
    if (!m_bus.isConnected())
        return;
    // A server that replaces another is read afresh too.
    auto* watcher = new QDBusServiceWatcher(serviceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // An empty new owner means the server left: every flag is cleared. A new owner has
                // all its flags read afresh.
                if (newOwner.isEmpty())
                    m_held = {};
                else
                    readAll();
            });
    // QDBusConnection::connect takes an old-style SLOT string; the same arguments must be passed
    // again to disconnect.
    m_bus.connect(serviceName, objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // Reads are asynchronous: isOn answers from m_held as it stands until the replies arrive on
    // the event loop.
    readAll();
}

NotificationServerInhibition::~NotificationServerInhibition()
{
    // Removes the match rule made in the constructor, with the same arguments.
    if (m_bus.isConnected())
        m_bus.disconnect(serviceName, objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

bool NotificationServerInhibition::isOn() const
{
    // On when any flag holds notifications back, e.g. dunst paused even though the standard
    // property is false.
    return std::find(m_held.begin(), m_held.end(), true) != m_held.end();
}

void NotificationServerInhibition::readAll()
{
    for (std::size_t flag = 0; flag < m_held.size(); ++flag)
        read(flag);
}

void NotificationServerInhibition::read(std::size_t flag)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(serviceName, objectPath, propertiesInterface, QStringLiteral("Get"));
    call << QString(holdFlags[flag].interface) << QString(holdFlags[flag].property);
    // Asking must not start a notification server; one that starts later is
    // read when it appears.
    call.setAutoStartService(false);
    // The watcher is a child of this object, so it goes with it if this object is destroyed before
    // the reply comes.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, readTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, flag](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // An error reply, for a missing property, a missing server or a timeout, counts as not
        // offered.
        const bool offered = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
        // m_told makes the message appear once, for the first flag a server offers.
        if (offered && !m_told) {
            m_told = true;
            qCInfo(lcSession).noquote() << "following do-not-disturb through the notification server's"
                                        << holdFlags[flag].interface << holdFlags[flag].property;
        }
        // A server without the property never holds notifications back.
        m_held[flag] = offered && qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
    });
}

void NotificationServerInhibition::propertiesChanged(const QString& changedInterface, const QVariantMap& changed,
                                                     const QStringList& invalidated)
{
    // A change on another interface matches no flag and is skipped.
    for (std::size_t flag = 0; flag < m_held.size(); ++flag) {
        const HoldFlag& hold = holdFlags[flag];
        if (changedInterface != hold.interface)
            continue;
        // A new value in the signal is taken as it is; a property only marked invalid is read
        // again, e.g. paused under org.dunstproject.cmd0 sets the second flag.
        if (const auto value = changed.constFind(QString(hold.property)); value != changed.constEnd())
            m_held[flag] = value->toBool();
        else if (invalidated.contains(QString(hold.property)))
            read(flag);
    }
}

} // namespace platform
