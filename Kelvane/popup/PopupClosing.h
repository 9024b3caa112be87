// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/popup/SignCloser.h"

#include "PlatformKit/window/SessionKind.h"

#include <Qt>

class QWidget;

// What a popup is, which decides how it closes.
enum class PopupKind {
    // The popover: it closes as a menu does, on a click anywhere outside it,
    // and that click may go no further.
    Controls,
    // The welcome card: a hint. It closes on a press outside it seen without
    // taking it; every click goes on to where it was aimed.
    Card,
};

// How this session's popups close, built once from what the session offers.
// A popup asks for its window flags and its closers by what it is.
class PopupClosing {
public:
    // The window system's signs of a press outside a popup.
    struct Watches {
        // X's raw pointer presses.
        SignCloser::Watch xPresses;
        // The X server's active window.
        SignCloser::Watch activeWindow;
    };

    // Without a session: an X session's ways, and no watches.
    PopupClosing();
    PopupClosing(const platform::SessionWays& ways, Watches watches);

    Qt::WindowFlags windowFlags(PopupKind kind) const;
    // Gives `popup` the closers its kind needs here, parented to it.
    void install(QWidget& popup, PopupKind kind) const;

private:
    platform::SessionWays m_ways;
    Watches m_watches;
};
