// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

class QWidget;

// What closes a popup on a click the program never hears of.
enum class OutsideClickCatcherKind {
    None, // the program hears every click that matters
    UnderEveryWindow, // a desktop that takes no focus (GNOME Shell's)
    AboveEveryWindow, // the rest, such as a panel kept above every window
};

// The catcher for an X client on a Wayland session (`xClientOnWayland`) whose
// desktops are `currentDesktops` (XDG_CURRENT_DESKTOP's colon-separated list).
OutsideClickCatcherKind outsideClickCatcherFor(bool xClientOnWayland, QStringView currentDesktops);

// Whether the program is an X client on a Wayland session: it never hears of
// a click on a Wayland window, and its popup never has the focus.
bool xClientOnWaylandSession();

// Gives `popup` the catcher this session needs, if any, parented to it.
void installOutsideClickCatcher(QWidget& popup);
