// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/window/SessionPlatform.h"

#include <QtGlobal>

namespace platform {
namespace {

// The same variable is read into SessionDisplays and written by SessionPlatformChoice, so a value
// the user set is what preferredPlatform checks first.
constexpr auto platformVariable = "QT_QPA_PLATFORM";

} // namespace

SessionDisplays SessionDisplays::current()
{
    return {qgetenv(platformVariable), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("XDG_SESSION_TYPE"),
            qgetenv("XDG_CURRENT_DESKTOP")};
}

bool isWaylandSession(const SessionDisplays& displays)
{
    // A compositor nested in an X session also sets WAYLAND_DISPLAY.
    if (displays.sessionType == "x11")
        return false;
    // With no XDG_SESSION_TYPE set, a WAYLAND_DISPLAY on its own is taken as a Wayland session.
    return displays.sessionType == "wayland" || !displays.waylandDisplay.isEmpty();
}

QByteArray preferredPlatform(const SessionDisplays& displays)
{
    // Qt itself takes an empty setting for none.
    if (!displays.qpaPlatform.isEmpty())
        return {};
    // Asks for xcb only when an X display is named as well; a Wayland session without one keeps
    // Qt's own choice.
    if (isWaylandSession(displays) && !displays.x11Display.isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

SessionPlatformChoice::SessionPlatformChoice()
{
    const QByteArray platform = preferredPlatform(SessionDisplays::current());
    // m_set records whether this object wrote the variable, so the destructor removes only a value
    // it put there.
    if (!platform.isEmpty())
        m_set = qputenv(platformVariable, platform);
}

SessionPlatformChoice::~SessionPlatformChoice()
{
    if (m_set)
        qunsetenv(platformVariable);
}

} // namespace platform
