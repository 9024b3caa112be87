// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/window/SessionPlatform.h"

#include <QStringView>

namespace platform {

// What kind of session the program runs in, as far as the windows it shows
// and the clicks and keys it hears go. Decided once at start and handed down.
enum class SessionKind {
    X11, // an X session: the X server tells of every click and key
    GnomeShellX11, // GNOME Shell on X
    XClientOnWayland, // an X client on a Wayland session (Plasma's and most)
    XClientOnGnomeShell, // an X client on GNOME Shell's Wayland session
    WaylandClient, // a Wayland client, by the user's own choice
    WaylandClientOnGnomeShell,
};

// The kind of session the program runs in as a client of Qt's platform
// `platformName` ("xcb", "wayland").
SessionKind sessionKind(const SessionDisplays& displays, QStringView platformName);

// The kind of this program's session, once its application exists.
SessionKind currentSessionKind();

// What closes a popup on a click the program never hears of.
enum class ClickCatcher {
    None,
    // A see-through window under every other: a click on a desktop that takes
    // no focus (GNOME Shell's).
    UnderEveryWindow,
    // A see-through window above every other but the popup: a click on a
    // Wayland window, the panel first. It takes the click.
    AboveEveryWindow,
};

// The road the global shortcuts take.
enum class ShortcutRoad {
    XRawKeys, // the X server's raw key events
    PortalElseXRawKeys, // the desktop portal; X's raw keys (X windows' only) where it has none
    Portal, // the desktop portal only
};

// What a kind of session means for the program.
struct SessionWays {
    // The popover (the controls) is a Qt popup, which takes the pointer and
    // closes on a click outside it, the click going no further. Where a popup
    // cannot work, it is a plain window the window manager activates.
    bool controlsArePopup = false;
    // Popups close when the focus leaves them, as no popup grab does it.
    bool focusLossCloses = false;
    // The controls' catcher for the clicks the program never hears of.
    ClickCatcher controlsCatcher = ClickCatcher::None;
    // X's raw pointer presses, which go on to their window: every click on
    // X, only those on X windows on a Wayland session.
    bool hearsXPresses = false;
    // The X server's active window changes when a click activates a Wayland
    // window, the one sign of such a click an X client has.
    bool hearsActiveWindowChanges = false;
    // The card's catcher: only where the click it takes went nowhere.
    ClickCatcher cardCatcher = ClickCatcher::None;
    ShortcutRoad shortcuts = ShortcutRoad::XRawKeys;
    // The panel is dark whatever the palette says, where the tray host is not
    // known by name: GNOME Shell's top bar.
    bool darkPanel = false;
    // A window's place is the compositor's: the program cannot move it.
    bool compositorPlacesWindows = false;

    bool operator==(const SessionWays&) const = default;
};

const SessionWays& sessionWays(SessionKind kind);

} // namespace platform
