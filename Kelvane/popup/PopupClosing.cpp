// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/PopupClosing.h"

#include "Kelvane/popup/ActiveWindowCloser.h"
#include "Kelvane/popup/DesktopClickCatcher.h"
#include "Kelvane/popup/FocusLossCloser.h"
#include "Kelvane/popup/WaylandClickCatcher.h"
#include "Kelvane/popup/XPressCloser.h"

#include <QWidget>

namespace {

void installCatcher(QWidget& popup, platform::ClickCatcher catcher)
{
    switch (catcher) {
    case platform::ClickCatcher::None:
        break;
    case platform::ClickCatcher::UnderEveryWindow:
        new DesktopClickCatcher(popup);
        break;
    case platform::ClickCatcher::AboveEveryWindow:
        new WaylandClickCatcher(popup);
        break;
    }
}

} // namespace

PopupClosing::PopupClosing()
    : m_ways(platform::sessionWays(platform::SessionKind::X11))
{
}

PopupClosing::PopupClosing(const platform::SessionWays& ways, Watches watches)
    : m_ways(ways)
    , m_watches(std::move(watches))
{
}

Qt::WindowFlags PopupClosing::windowFlags(PopupKind kind) const
{
    // Frameless: the window that stands for a popup would get a title bar.
    switch (kind) {
    case PopupKind::Controls:
        // Where a popup cannot work, a window the window manager activates,
        // so that it closes once another takes the focus: as an X client on a
        // Wayland session, and as a Wayland client, whose popup needs a
        // parent surface of the program's own, which a click on the panel's
        // icon does not give (the compositor never shows it).
        if (m_ways.controlsArePopup)
            return Qt::Popup | Qt::FramelessWindowHint;
        return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint;
    case PopupKind::Card:
        break;
    }
    // Not a popup: one would grab the pointer, and the click the card asks
    // for would only close it.
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
}

void PopupClosing::install(QWidget& popup, PopupKind kind) const
{
    switch (kind) {
    case PopupKind::Controls:
        if (m_ways.focusLossCloses)
            new FocusLossCloser(popup);
        installCatcher(popup, m_ways.controlsCatcher);
        return;
    case PopupKind::Card:
        break;
    }
    // Another window of the program's (the popover) taking the focus.
    new FocusLossCloser(popup);
    if (m_ways.hearsXPresses && m_watches.xPresses)
        new XPressCloser(popup, m_watches.xPresses);
    if (m_ways.hearsActiveWindowChanges && m_watches.activeWindow)
        new ActiveWindowCloser(popup, m_watches.activeWindow);
    installCatcher(popup, m_ways.cardCatcher);
}
