// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace platform {

// What a session's environment says about the displays a program can reach.
struct SessionDisplays {
    QByteArray qpaPlatform; // QT_QPA_PLATFORM: the user's own choice
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray x11Display; // DISPLAY
    QByteArray sessionType; // XDG_SESSION_TYPE
    QByteArray currentDesktops; // XDG_CURRENT_DESKTOP, a colon-separated list

    static SessionDisplays current();
};

// Whether the session is a Wayland one (the programs may still be X clients in it).
bool isWaylandSession(const SessionDisplays& displays);

// The platform plugin the programs ask Qt for, empty to leave Qt's own
// choice. On a Wayland session that has XWayland they are X clients: there
// the window manager honours what the floating panel, the widgets and the
// popover ask (above or below every window, every desktop, off the task
// manager, a place of their own), which a Wayland client cannot ask for. A
// choice of the user's own stays.
QByteArray preferredPlatform(const SessionDisplays& displays);

// Asks Qt for the preferred platform while it lives. Make one just before the
// application and drop it once the application exists, so programs started
// later (a browser, the file manager) make their own choice.
class SessionPlatformChoice {
public:
    SessionPlatformChoice();
    ~SessionPlatformChoice();
    SessionPlatformChoice(const SessionPlatformChoice&) = delete;
    SessionPlatformChoice& operator=(const SessionPlatformChoice&) = delete;

private:
    bool m_set = false;
};

} // namespace platform
