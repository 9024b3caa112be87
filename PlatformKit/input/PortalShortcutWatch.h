// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/input/ShortcutWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

namespace platform {

// Binds the shortcuts through the desktop's GlobalShortcuts portal, which
// lets the user confirm or change the keys, and keeps them: a later start
// binds only those it does not know yet. Where the portal is not offered
// the calls fail, the watch says so once (unavailable) and stays silent; so
// it does where the portal will not serve the program: no session, a binding
// that binds none of them (Plasma 5.27's portal), or (GNOME's portal, for an
// id with no installed desktop entry) a binding refused after the registry
// refused the id. A binding the user turned down stays turned down.
//
// A program outside a sandbox has no application id for the portal: it lists
// the shortcuts under a made-up name, and GNOME refuses them. With `appId`
// the watch first registers the program under it (a portal older than 1.19
// has no registry, and the watch carries on without). The portal takes the
// id only before the connection's first call to it, so `bus` is best one of
// the watch's own.
class PortalShortcutWatch final : public QObject, public ShortcutWatch {
    Q_OBJECT

public:
    PortalShortcutWatch(const QDBusConnection& bus, QList<Shortcut> shortcuts, ShortcutActivated onActivated,
                        const QString& appId = {});
    ~PortalShortcutWatch() override;

    // Whether the portal took the shortcuts.
    bool isBound() const { return m_bound; }
    // Whether the session has no GlobalShortcuts portal, or it would not
    // serve this program.
    bool isUnavailable() const { return m_unavailable; }

Q_SIGNALS:
    void bound();
    void unavailable();

private Q_SLOTS:
    void sessionCreated(uint response, const QVariantMap& results);
    void shortcutsListed(uint response, const QVariantMap& results);
    void shortcutsBound(uint response, const QVariantMap& results);
    void activated(const QDBusMessage& message);

private:
    // Calls a portal method that answers through a Request object, whose
    // Response goes to `slot`. The last argument is the options, to which
    // the handle token is added.
    void request(const QString& method, QVariantList arguments, const char* slot);
    void listenForResponse(const QString& path, const char* slot);
    void createSession();
    // Says once in the log that the portal would not take the shortcuts.
    void refused(uint response);
    void becameUnavailable();

    QDBusConnection m_bus;
    QList<Shortcut> m_shortcuts;
    ShortcutActivated m_onActivated;
    QString m_session;
    QString m_pendingRequest;
    bool m_bound = false;
    bool m_unavailable = false;
    bool m_idRefused = false;
};

} // namespace platform
