// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/ShortcutWatch.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/input/FallbackShortcutWatch.h"
#include "PlatformKit/input/OwnWindowShortcutFilter.h"
#include "PlatformKit/input/PortalShortcutWatch.h"
#include "PlatformKit/input/X11ShortcutWatch.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace platform {

namespace {

std::unique_ptr<ShortcutWatch> watchX11(const QList<Shortcut>& shortcuts, ShortcutActivated onActivated)
{
    // The raw events also report presses in this program's own windows;
    // those belong to the own-window filter.
    auto watch = X11ShortcutWatch::connect({}, shortcuts, std::move(onActivated),
                                           [] { return QGuiApplication::focusWindow() != nullptr; });
    if (watch)
        qCInfo(lcInput) << "global shortcuts through the X server's raw key events";
    else
        qCWarning(lcInput) << "no global shortcuts: the X server offers no raw key events";
    return watch;
}

// The portal takes the program's id only before a connection's first call to
// it, and Qt's own connection may already have called it (for the colour
// scheme): the shortcuts go over a connection of their own.
QDBusConnection portalBus()
{
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("kelvane-shortcuts-portal"));
}

} // namespace

std::unique_ptr<ShortcutWatch> watchGlobalShortcuts(ShortcutRoad road, const QList<Shortcut>& shortcuts,
                                                    ShortcutActivated onActivated)
{
    if (road == ShortcutRoad::XRawKeys)
        return watchX11(shortcuts, std::move(onActivated));
    // The portal says itself whether it takes them. An X client on a Wayland
    // session sees only other X clients' keys: the portal first, X's raw keys
    // where there is none.
    auto portal = std::make_unique<PortalShortcutWatch>(portalBus(), shortcuts, onActivated,
                                                        QGuiApplication::desktopFileName());
    if (road == ShortcutRoad::Portal) {
        // A Wayland client has no other road.
        QObject::connect(portal.get(), &PortalShortcutWatch::unavailable, portal.get(),
                         [] { qCWarning(lcInput) << "no global shortcuts: the desktop portal does not take them"; });
        return portal;
    }
    return std::make_unique<FallbackShortcutWatch>(std::move(portal), [shortcuts, onActivated] {
        qCWarning(lcInput) << "global shortcuts only while a window of the X server has the focus:"
                              " a Wayland window's keys reach the program only through the desktop portal";
        return watchX11(shortcuts, onActivated);
    });
}

std::unique_ptr<ShortcutWatch> watchOwnWindowShortcuts(const QList<Shortcut>& shortcuts, ShortcutActivated onActivated)
{
    return std::make_unique<OwnWindowShortcutFilter>(shortcuts, std::move(onActivated));
}

} // namespace platform
