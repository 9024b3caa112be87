// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A plain X connection to the test's display, for what the command-line tools
// cannot tell: who owns a selection, whether the root has a property.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

struct xcb_connection_t;

class XConnection {
public:
    explicit XConnection(const QString& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isConnected() const;
    // Whether a client owns the selection `name` (a tray host owns
    // _NET_SYSTEM_TRAY_S0 once it takes icons).
    bool hasSelectionOwner(const char* name) const;
    // Whether the root window has the property `name` (a window manager sets
    // _NET_SUPPORTING_WM_CHECK once it manages windows).
    bool rootHasProperty(const char* name) const;
    QSize screenSize() const;
    // The window manager's free area of the first desktop (_NET_WORKAREA).
    std::optional<QRect> workArea() const;
    // The areas of the viewable windows on the root that process `pid` made
    // (_NET_WM_PID), those the window manager does not manage among them.
    QList<QRect> viewableWindowsOf(qint64 pid) const;
    // The process (_NET_WM_PID) whose window, or a window inside it, has the
    // input focus; 0 when none has it or its window names none.
    qint64 focusedPid() const;

    // A window of this connection that owns the selection `name` and does
    // nothing else: a tray that hung. 0 when it could not.
    unsigned ownSelection(const char* name);
    // A dock window across the top of the screen, `height` high, that
    // reserves that edge as a panel does.
    unsigned reserveTop(int height);
    // Ends a window made above, as its program quitting would.
    void destroyWindow(unsigned window);

private:
    unsigned atom(const char* name) const;
    // The process a window names (`pidAtom`, _NET_WM_PID); 0 when it names none.
    qint64 pidOf(unsigned window, unsigned pidAtom) const;

    xcb_connection_t* m_connection = nullptr;
    int m_screen = 0;
};
