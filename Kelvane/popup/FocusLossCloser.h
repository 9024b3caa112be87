// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Whether a popup that the focus left (`newFocus`, null when it went to
// another program) is to close: when it goes to another window of the
// program that is not one of the popup's own (its menus), or, once the popup
// itself had it, anywhere else.
bool popupLosesFocusFor(const QWindow* popup, const QWindow* newFocus, bool popupHadFocus);

// Whether the program is the active one as a popup opens, going by where the
// program believes the focus is (`focus`). A window that no longer shows, the
// popup's own above all, keeps it only until the window system's word that it
// lost it arrives, shortly after it closed.
bool programActiveAsPopupOpens(const QWindow* popup, const QWindow* focus);

// Closes a popup when the focus leaves it and when the program stops being
// the active one: the road where the window system closes no popup (on
// Wayland a popup without a parent surface is a plain window that an outside
// click does not close, and an X client on a Wayland session never hears of a
// click on a Wayland window), and for a card that takes no pointer grab when
// another window of the program's takes the focus. Parented to the popup.
class FocusLossCloser final : public QObject {
public:
    explicit FocusLossCloser(QWidget& popup);

    // The program became active or stopped being it; connected to the
    // application's own signal.
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusMoved(QWindow* focus);

    QPointer<QWidget> m_popup;
    bool m_hadFocus = false;
    bool m_wasActive = false;
};
