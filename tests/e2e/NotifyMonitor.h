// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the notification server of a test desktop is asked to show, read
// with dbus-monitor: each Notify call, how many notifications it was asked to
// close, and how many it said were closed.

#include "TestDesktop.h"

#include <QDBusMessage>

#include <chrono>
#include <memory>
#include <vector>

// One Notify the server received, as dbus-monitor printed it.
struct SeenNotify {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString desktopEntry;
    bool hasImage = false; // an "image-data" hint
};

class NotifyMonitor {
public:
    explicit NotifyMonitor(const TestDesktop& desktop)
        : m_desktop(desktop)
    {
    }

    // Starts listening; false when dbus-monitor hears nothing in time.
    // Listening once it prints a notification of the test's own, which the
    // server is then asked to close, and which is forgotten once it says so.
    bool start()
    {
        using namespace std::chrono_literals;
        m_monitor = m_desktop.start(QStringLiteral("dbus-monitor"),
                                    {QStringLiteral("--address"), m_desktop.busAddress(),
                                     QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',"
                                                    "member='Notify'"),
                                     QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',"
                                                    "member='CloseNotification'"),
                                     QStringLiteral("type='signal',interface='org.freedesktop.Notifications',"
                                                    "member='NotificationClosed'")});
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        uint probe = 0;
        while (m_seen.empty() && std::chrono::steady_clock::now() < deadline) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
            call << QStringLiteral("test") << 0u << QString() << QStringLiteral("probe") << QString() << QStringList()
                 << QVariantMap() << -1;
            const QDBusMessage reply = m_desktop.bus().call(call);
            if (!reply.arguments().isEmpty())
                probe = reply.arguments().first().toUInt();
            read(500ms);
        }
        if (m_seen.empty())
            return false;
        QDBusMessage close = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("CloseNotification"));
        close << probe;
        m_desktop.bus().call(close);
        // Counted from the call on: the server may have closed an earlier
        // probe by itself.
        const bool closed = readUntil([&] { return m_closeCalls >= 1 && m_closed > m_closedAtLastCloseCall; }, 10s);
        m_seen.clear();
        m_closed = 0;
        m_closeCalls = 0;
        return closed;
    }

    // Reads what dbus-monitor printed until `count` Notify calls are seen.
    bool waitForNotifies(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(15))
    {
        using namespace std::chrono_literals;
        const bool seen = readUntil([&] { return m_seen.size() >= count; }, timeout);
        // The rest of the last call's lines.
        read(200ms);
        return seen;
    }

    // Until the server has said `count` notifications were closed.
    bool waitForClosed(int count, std::chrono::milliseconds timeout)
    {
        return readUntil([&] { return m_closed >= count; }, timeout);
    }

    // Until the server has been asked `count` times to close a notification.
    bool waitForCloseCalls(int count, std::chrono::milliseconds timeout)
    {
        return readUntil([&] { return m_closeCalls >= count; }, timeout);
    }

    const std::vector<SeenNotify>& seen() const { return m_seen; }
    int closeCalls() const { return m_closeCalls; }

private:
    template <typename Condition>
    bool readUntil(const Condition& done, std::chrono::milliseconds timeout)
    {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            read(100ms);
        return done();
    }

    // Reads dbus-monitor's lines for about `wait`, parsing the Notify calls.
    void read(std::chrono::milliseconds wait)
    {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto line = m_monitor->readLine(20ms);
            if (!line)
                continue;
            if (line->contains(QLatin1String("member=CloseNotification"))) {
                ++m_closeCalls;
                m_closedAtLastCloseCall = m_closed;
                m_inNotify = false;
                continue;
            }
            if (line->contains(QLatin1String("member=NotificationClosed"))) {
                ++m_closed;
                m_inNotify = false;
                continue;
            }
            if (line->contains(QLatin1String("member=Notify"))) {
                m_seen.emplace_back();
                m_inNotify = true;
                m_field = 0;
                continue;
            }
            if (!m_inNotify)
                continue;
            SeenNotify& seen = m_seen.back();
            const QString text = line->section(QLatin1Char('"'), 1, 1);
            ++m_field;
            if (m_field == 1)
                seen.appName = text;
            else if (m_field == 2)
                seen.replacesId = line->section(QLatin1Char(' '), -1).toUInt();
            else if (m_field == 3)
                seen.appIcon = text;
            if (m_lastString == QLatin1String("desktop-entry") && line->contains(QLatin1String("variant")))
                seen.desktopEntry = text;
            if (text == QLatin1String("image-data"))
                seen.hasImage = true;
            m_lastString = text;
        }
    }

    const TestDesktop& m_desktop;
    std::unique_ptr<DesktopProcess> m_monitor;
    std::vector<SeenNotify> m_seen;
    int m_closed = 0;
    int m_closeCalls = 0;
    int m_closedAtLastCloseCall = 0;
    bool m_inNotify = false;
    int m_field = 0;
    QString m_lastString;
};
