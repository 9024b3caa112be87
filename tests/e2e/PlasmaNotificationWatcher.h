// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Plasma's notification server made of each notification, as it tells
// the watchers it keeps (org.kde.NotificationManager.RegisterWatcher): the
// name and the icon its banner's header shows. The server takes that icon
// from the desktop entry the notification names, so it is empty when the
// entry was not found: the Notify call itself cannot tell that.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QMutexLocker>

#include <vector>

class PlasmaNotificationWatcher final : public QDBusVirtualObject {
public:
    struct Shown {
        QString applicationName;
        QString headerIcon;
    };

    explicit PlasmaNotificationWatcher(const QString& busAddress)
        : m_bus(QDBusConnection::connectToBus(busAddress, QStringLiteral("plasma-notification-watcher")))
    {
    }

    ~PlasmaNotificationWatcher() override
    {
        m_bus.unregisterObject(objectPath());
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    PlasmaNotificationWatcher(const PlasmaNotificationWatcher&) = delete;
    PlasmaNotificationWatcher& operator=(const PlasmaNotificationWatcher&) = delete;

    // Registers with the server; false when it does not take the watcher.
    bool start()
    {
        if (!m_bus.isConnected() || !m_bus.registerVirtualObject(objectPath(), this))
            return false;
        const QDBusMessage reply
            = m_bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                        QStringLiteral("/org/freedesktop/Notifications"),
                                                        QStringLiteral("org.kde.NotificationManager"),
                                                        QStringLiteral("RegisterWatcher")),
                         QDBus::Block, 10000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    std::vector<Shown> shown() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_shown;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        // Notify(id, application name, replaced id, header icon, summary, ...)
        if (message.interface() != QLatin1String("org.kde.NotificationWatcher")
            || message.member() != QLatin1String("Notify"))
            return false;
        const QVariantList arguments = message.arguments();
        const QMutexLocker lock(&m_mutex);
        m_shown.push_back({arguments.value(1).toString(), arguments.value(3).toString()});
        return true;
    }

private:
    static QString objectPath() { return QStringLiteral("/NotificationWatcher"); }

    QDBusConnection m_bus;
    mutable QMutex m_mutex;
    std::vector<Shown> m_shown;
};
