// SPDX-License-Identifier: GPL-3.0-or-later
// One answer to what session the program runs in, and what each kind means.
#include "PlatformKit/window/SessionKind.h"

#include <gtest/gtest.h>

namespace {

using platform::SessionDisplays;
using platform::SessionKind;

TEST(SessionKindTest, TheKindComesFromTheDisplaysThePlatformAndTheDesktop)
{
    const struct {
        const char* what;
        SessionDisplays displays;
        const char16_t* platform;
        SessionKind kind;
    } cases[] = {
        {"Xfce", {"", "", ":0", "x11", "XFCE"}, u"xcb", SessionKind::X11},
        {"no session type", {"", "", ":0", "", ""}, u"xcb", SessionKind::X11},
        {"GNOME on X", {"", "", ":0", "x11", "GNOME"}, u"xcb", SessionKind::GnomeShellX11},
        {"GNOME Flashback: its own panel", {"", "", ":0", "x11", "GNOME-Flashback:GNOME"}, u"xcb", SessionKind::X11},
        {"Plasma on Wayland", {"", "wayland-0", ":0", "wayland", "KDE"}, u"xcb", SessionKind::XClientOnWayland},
        {"a Wayland session type without its socket name",
         {"", "", ":0", "wayland", "sway"},
         u"xcb",
         SessionKind::XClientOnWayland},
        {"GNOME on Wayland", {"", "wayland-0", ":0", "wayland", "GNOME"}, u"xcb", SessionKind::XClientOnGnomeShell},
        {"Ubuntu's GNOME",
         {"", "wayland-0", ":0", "wayland", "ubuntu:GNOME"},
         u"xcb",
         SessionKind::XClientOnGnomeShell},
        // Only the whole name counts.
        {"a name GNOME begins", {"", "wayland-0", ":0", "wayland", "GNOMEish"}, u"xcb", SessionKind::XClientOnWayland},
        {"a compositor nested in X", {"", "wayland-1", ":0", "x11", "KDE"}, u"xcb", SessionKind::X11},
        {"the user chose Wayland",
         {"wayland", "wayland-0", ":0", "wayland", "KDE"},
         u"wayland",
         SessionKind::WaylandClient},
        {"the user chose Wayland on GNOME",
         {"wayland", "wayland-0", ":0", "wayland", "GNOME"},
         u"wayland-egl",
         SessionKind::WaylandClientOnGnomeShell},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::sessionKind(c.displays, c.platform), c.kind);
    }
}

TEST(SessionKindTest, WhatEachKindMeans)
{
    using platform::ClickCatcher;
    using platform::ShortcutRoad;
    using Ways = platform::SessionWays;
    const struct {
        SessionKind kind;
        Ways ways;
    } rows[] = {
        // X tells of every click: Qt's popup, X's raw presses and keys.
        {SessionKind::X11, {.controlsArePopup = true, .hearsXPresses = true}},
        {SessionKind::GnomeShellX11, {.controlsArePopup = true, .hearsXPresses = true, .darkPanel = true}},
        // A click on a Wayland window is not heard: the controls are a window
        // that closes on focus loss, with a catcher above every window for
        // the panel; the card sees the active window change and takes no click.
        {SessionKind::XClientOnWayland,
         {.focusLossCloses = true,
          .controlsCatcher = ClickCatcher::AboveEveryWindow,
          .hearsXPresses = true,
          .hearsActiveWindowChanges = true,
          .shortcuts = ShortcutRoad::PortalElseXRawKeys}},
        // GNOME Shell's desktop takes no focus: a catcher under every window,
        // for the card too, as the click there goes nowhere.
        {SessionKind::XClientOnGnomeShell,
         {.focusLossCloses = true,
          .controlsCatcher = ClickCatcher::UnderEveryWindow,
          .hearsXPresses = true,
          .hearsActiveWindowChanges = true,
          .cardCatcher = ClickCatcher::UnderEveryWindow,
          .shortcuts = ShortcutRoad::PortalElseXRawKeys,
          .darkPanel = true}},
        {SessionKind::WaylandClient,
         {.focusLossCloses = true, .shortcuts = ShortcutRoad::Portal, .compositorPlacesWindows = true}},
        {SessionKind::WaylandClientOnGnomeShell,
         {.focusLossCloses = true,
          .shortcuts = ShortcutRoad::Portal,
          .darkPanel = true,
          .compositorPlacesWindows = true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        const Ways& ways = platform::sessionWays(row.kind);
        EXPECT_EQ(ways.controlsArePopup, row.ways.controlsArePopup);
        EXPECT_EQ(ways.focusLossCloses, row.ways.focusLossCloses);
        EXPECT_EQ(ways.controlsCatcher, row.ways.controlsCatcher);
        EXPECT_EQ(ways.hearsXPresses, row.ways.hearsXPresses);
        EXPECT_EQ(ways.hearsActiveWindowChanges, row.ways.hearsActiveWindowChanges);
        EXPECT_EQ(ways.cardCatcher, row.ways.cardCatcher);
        EXPECT_EQ(ways.shortcuts, row.ways.shortcuts);
        EXPECT_EQ(ways.darkPanel, row.ways.darkPanel);
        EXPECT_EQ(ways.compositorPlacesWindows, row.ways.compositorPlacesWindows);
        // No session lets the card take a click that has somewhere to go.
        EXPECT_NE(ways.cardCatcher, ClickCatcher::AboveEveryWindow);
    }
}

} // namespace
