// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/window/SessionKind.h"

#include "PlatformKit/window/CurrentDesktop.h"

#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

struct SessionRow {
    SessionKind kind;
    SessionWays ways;
};

constexpr ClickCatcher underEveryWindow = ClickCatcher::UnderEveryWindow;
constexpr ClickCatcher aboveEveryWindow = ClickCatcher::AboveEveryWindow;

// A new kind of session is one row here.
constexpr SessionRow sessionRows[] = {
    {SessionKind::X11, {.controlsArePopup = true, .hearsXPresses = true}},
    {SessionKind::GnomeShellX11, {.controlsArePopup = true, .hearsXPresses = true, .darkPanel = true}},
    // A click on the panel, which the compositor keeps above every window,
    // is heard only by a window above them all.
    {SessionKind::XClientOnWayland,
     {.focusLossCloses = true,
      .controlsCatcher = aboveEveryWindow,
      .hearsXPresses = true,
      .hearsActiveWindowChanges = true,
      .shortcuts = ShortcutRoad::PortalElseXRawKeys}},
    // GNOME Shell's desktop takes no focus when clicked, so only a window of
    // the program's under every other hears it; one above every window would
    // not be above its bar anyway. The desktop does nothing with the click.
    {SessionKind::XClientOnGnomeShell,
     {.focusLossCloses = true,
      .controlsCatcher = underEveryWindow,
      .hearsXPresses = true,
      .hearsActiveWindowChanges = true,
      .cardCatcher = underEveryWindow,
      .shortcuts = ShortcutRoad::PortalElseXRawKeys,
      .darkPanel = true}},
    // A Wayland client hears nothing of other windows.
    {SessionKind::WaylandClient,
     {.focusLossCloses = true, .shortcuts = ShortcutRoad::Portal, .compositorPlacesWindows = true}},
    {SessionKind::WaylandClientOnGnomeShell,
     {.focusLossCloses = true, .shortcuts = ShortcutRoad::Portal, .darkPanel = true, .compositorPlacesWindows = true}},
};

// GNOME Flashback's own panel names GNOME too, and is no GNOME Shell.
bool gnomeShell(QStringView currentDesktops)
{
    return currentDesktopsInclude(currentDesktops, u"GNOME")
        && !currentDesktopsInclude(currentDesktops, u"GNOME-Flashback");
}

} // namespace

SessionKind sessionKind(const SessionDisplays& displays, QStringView platformName)
{
    const QString desktops = QString::fromLocal8Bit(displays.currentDesktops);
    const bool gnome = gnomeShell(desktops);
    if (platformName.startsWith(u"wayland"))
        return gnome ? SessionKind::WaylandClientOnGnomeShell : SessionKind::WaylandClient;
    if (isWaylandSession(displays))
        return gnome ? SessionKind::XClientOnGnomeShell : SessionKind::XClientOnWayland;
    return gnome ? SessionKind::GnomeShellX11 : SessionKind::X11;
}

SessionKind currentSessionKind()
{
    return sessionKind(SessionDisplays::current(), QGuiApplication::platformName());
}

const SessionWays& sessionWays(SessionKind kind)
{
    const auto row = std::find_if(std::begin(sessionRows), std::end(sessionRows),
                                  [kind](const SessionRow& candidate) { return candidate.kind == kind; });
    return row == std::end(sessionRows) ? sessionRows[0].ways : row->ways;
}

} // namespace platform
