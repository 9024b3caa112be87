// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/FocusLossCloser.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool popupLosesFocusFor(const QWindow* popup, const QWindow* newFocus, bool popupHadFocus)
{
    if (!newFocus)
        return popupHadFocus;
    for (const QWindow* window = newFocus; window; window = window->transientParent()) {
        if (window == popup)
            return false;
    }
    return true;
}

bool programActiveAsPopupOpens(const QWindow* popup, const QWindow* focus)
{
    return focus && focus != popup && focus->isVisible();
}

FocusLossCloser::FocusLossCloser(QWidget& popup)
    : QObject(&popup)
    , m_popup(&popup)
{
    popup.installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FocusLossCloser::focusMoved);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &FocusLossCloser::applicationStateChanged);
}

bool FocusLossCloser::eventFilter(QObject* watched, QEvent* event)
{
    // Each showing starts without the focus; the program may already be the
    // active one when it opens, but not by a focus left from the last showing,
    // whose loss would close it at once.
    if (watched == m_popup && event->type() == QEvent::Show) {
        m_hadFocus = false;
        m_wasActive = programActiveAsPopupOpens(m_popup->windowHandle(), QGuiApplication::focusWindow());
    }
    return QObject::eventFilter(watched, event);
}

void FocusLossCloser::applicationStateChanged(Qt::ApplicationState state)
{
    if (!m_popup || !m_popup->isVisible()) {
        m_wasActive = false;
        return;
    }
    if (state == Qt::ApplicationActive) {
        m_wasActive = true;
        return;
    }
    // Only once it was active: a popup that opens while another program
    // keeps the focus would otherwise close at once.
    if (m_wasActive) {
        m_wasActive = false;
        m_popup->hide();
    }
}

void FocusLossCloser::focusMoved(QWindow* focus)
{
    if (!m_popup || !m_popup->isVisible()) {
        m_hadFocus = false;
        return;
    }
    const QWindow* popup = m_popup->windowHandle();
    if (popup && focus == popup) {
        m_hadFocus = true;
        return;
    }
    if (popupLosesFocusFor(popup, focus, m_hadFocus)) {
        m_hadFocus = false;
        m_popup->hide();
    }
}
