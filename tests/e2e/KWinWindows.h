// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows KWin manages, as its own scripting sees them: Wayland clients
// and X clients alike, with what the window manager made of their wishes
// (above or below the others, on every desktop, in the task manager, framed).

#include "TestDesktop.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

struct KWinWindow {
    qint64 pid = 0;
    QString resourceClass;
    QString caption;
    QRect frame; // in the session's coordinates, its frame included
    QRect client; // the same without the frame the window manager draws
    bool keepAbove = false;
    bool keepBelow = false;
    bool skipTaskbar = false;
    bool onAllDesktops = false;
    bool noBorder = false;
    bool dock = false;
    bool minimized = false;
    // The desktop's own window, under every other.
    bool desktop = false;

    // Whether the window manager drew a frame (a title bar) around it.
    bool decorated() const { return frame != client; }
};

// KWin's windows, through a script it runs on the desktop's bus; none when it
// does not answer.
std::optional<QList<KWinWindow>> kwinWindows(const TestDesktop& desktop);

// A point of the screen where a click lands on the desktop: in no window
// but the desktop's own and those that cover the whole screen (what catches
// a click beside a popup); none where windows cover it all. Other programs'
// windows stand where they please (System Settings, which the portal opens).
std::optional<QPoint> bareDesktopPoint(const QList<KWinWindow>& windows, const QRect& screen);

// "x,y wxh above below ...", for failures.
QString kwinWindowText(const KWinWindow& window);
