// SPDX-License-Identifier: GPL-3.0-or-later
// Which platform the programs ask Qt for, from the session's environment.
#include "PlatformKit/window/SessionPlatform.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::SessionDisplays;

// By these cases, the four strings are the user's own platform, the Wayland socket, the X display
// and the session type. "xcb" is chosen only for a Wayland session that has an X display and no
// platform the user picked. An empty result means nothing is asked for.
TEST(SessionPlatform, XClientsOnAWaylandSessionThatHasXWayland)
{
    struct Case {
        const char* what;
        SessionDisplays displays;
        bool wayland;
        QByteArray platform;
    };
    // A session type of "x11" outweighs a Wayland socket, so a nested compositor still counts as
    // X. A "wayland" session type alone is enough, even without a socket name.
    const Case cases[] = {
        {"Plasma or GNOME on Wayland", {"", "wayland-0", ":0", "wayland"}, true, "xcb"},
        {"a compositor started from a console", {"", "wayland-1", ":1", "tty"}, true, "xcb"},
        {"no session type, both displays", {"", "wayland-0", ":0", ""}, true, "xcb"},
        {"a Wayland session type without its socket name", {"", "", ":0", "wayland"}, true, "xcb"},
        {"no XWayland", {"", "wayland-0", "", "wayland"}, true, ""},
        {"the user chose Wayland", {"wayland", "wayland-0", ":0", "wayland"}, true, ""},
        {"the user chose X", {"xcb", "wayland-0", ":0", "wayland"}, true, ""},
        {"X11 session", {"", "", ":0", "x11"}, false, ""},
        {"a compositor nested in an X11 session", {"", "wayland-1", ":0", "x11"}, false, ""},
        {"no display at all", {"", "", "", ""}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::isWaylandSession(c.displays), c.wayland);
        // Both functions are checked against every case, so they must agree on what counts as a
        // Wayland session.
        EXPECT_EQ(platform::preferredPlatform(c.displays), c.platform);
    }
}

// The choice holds only while the application is made, and a user's own stays.
TEST(SessionPlatform, ChoiceLastsWhileItLives)
{
    struct Case {
        std::optional<QByteArray> users;
        QByteArray whileAlive;
    };
    // The three session variables are saved here and put back at the end, so later tests see the
    // environment as it was.
    const QByteArray saved[] = {qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("XDG_SESSION_TYPE")};
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    qputenv("DISPLAY", ":0");
    qputenv("XDG_SESSION_TYPE", "wayland");
    const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM");
    // Two runs: with the variable unset, "xcb" holds only while the choice lives; with the user's
    // "wayland", that value is kept.
    for (const Case& c : {Case{std::nullopt, "xcb"}, Case{QByteArray("wayland"), "wayland"}}) {
        SCOPED_TRACE(c.users.value_or("(unset)").constData());
        if (c.users)
            qputenv("QT_QPA_PLATFORM", *c.users);
        else
            qunsetenv("QT_QPA_PLATFORM");
        {
            // The inner scope ends the choice's life before the check after it, so the check sees
            // what its destructor left.
            const platform::SessionPlatformChoice choice;
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.whileAlive);
        }
        // Afterwards the variable is set again only if the user had set it.
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), c.users.has_value());
    }
    qputenv("QT_QPA_PLATFORM", savedPlatform);
    const char* names[] = {"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_TYPE"};
    // A saved value that is null is unset rather than put back as empty.
    for (int i = 0; i < 3; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
}

} // namespace
