// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/OutsideClickCatching.h"

#include "Kelvane/popup/DesktopClickCatcher.h"
#include "Kelvane/popup/OutsideClickCatcher.h"

#include "PlatformKit/session/CurrentDesktop.h"
#include "PlatformKit/window/SessionPlatform.h"

#include <QGuiApplication>
#include <QWidget>

OutsideClickCatcherKind outsideClickCatcherFor(bool xClientOnWayland, QStringView currentDesktops)
{
    if (!xClientOnWayland)
        return OutsideClickCatcherKind::None;
    // GNOME Shell's desktop takes no focus when clicked, so only something of
    // the program's under it hears the click; a catcher above every window
    // would not be above its bar anyway.
    if (platform::currentDesktopsInclude(currentDesktops, u"GNOME"))
        return OutsideClickCatcherKind::UnderEveryWindow;
    // Elsewhere a click on the panel, which the window manager keeps above
    // every window it manages, needs one above them all.
    return OutsideClickCatcherKind::AboveEveryWindow;
}

bool xClientOnWaylandSession()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
        && platform::isWaylandSession(platform::SessionDisplays::current());
}

void installOutsideClickCatcher(QWidget& popup)
{
    switch (outsideClickCatcherFor(xClientOnWaylandSession(), qEnvironmentVariable("XDG_CURRENT_DESKTOP"))) {
    case OutsideClickCatcherKind::None:
        break;
    case OutsideClickCatcherKind::UnderEveryWindow:
        new DesktopClickCatcher(popup);
        break;
    case OutsideClickCatcherKind::AboveEveryWindow:
        new OutsideClickCatcher(popup);
        break;
    }
}
