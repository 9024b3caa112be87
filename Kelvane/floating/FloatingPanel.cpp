// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/floating/FloatingPanel.h"

#include "Kelvane/floating/FloatingDisplayPicture.h"
#include "Kelvane/floating/FloatingDisplayView.h"

#include "PlatformKit/window/WindowHints.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWindow>

FloatingPanel::FloatingPanel(FloatingDisplayView* view, bool compositorPlacesWindows)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_view(view)
    , m_compositorPlacesWindows(compositorPlacesWindows)
    , m_drag(QApplication::startDragDistance())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Kelvane"));
    m_view->setParent(this);
}

void FloatingPanel::showAt(const QRect& frame)
{
    winId(); // the native window, for the hints set before it is mapped
    platform::WindowHints::showOnEveryWorkspace(*windowHandle());
    m_composited = platform::WindowHints::compositorRunning(*windowHandle());
    m_view->setShadowed(m_composited);
    setPanelFrame(frame);
    m_view->setGeometry(rect());
    updateMask();
    show();
    platform::WindowHints::showOnEveryWorkspace(*windowHandle());
}

QMargins FloatingPanel::shadowRoom() const
{
    // Without a compositor a shadow would be opaque black.
    const int margin = m_composited ? FloatingDisplayPicture::shadowMargin : 0;
    return {margin, margin, margin, margin};
}

QRect FloatingPanel::panelFrame() const
{
    return geometry().marginsRemoved(shadowRoom());
}

void FloatingPanel::setPanelFrame(const QRect& frame)
{
    setGeometry(frame.marginsAdded(shadowRoom()));
}

void FloatingPanel::bringToFront()
{
    raise();
}

void FloatingPanel::resizeEvent(QResizeEvent*)
{
    m_view->setGeometry(rect());
    updateMask();
}

void FloatingPanel::updateMask()
{
    if (m_composited) {
        clearMask();
        return;
    }
    const QRectF card = m_view->cardArea().translated(m_view->pos());
    QPainterPath shape;
    shape.addRoundedRect(card, FloatingDisplayPicture::cornerRadius, FloatingDisplayPicture::cornerRadius);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void FloatingPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Both from the press itself: on a busy machine it is handled after the
    // pointer has moved on, and the panel's own idea of its place may still
    // lag the window manager's.
    m_drag.press(event->globalPosition().toPoint());
    m_grabOffset = event->position().toPoint();
    event->accept();
}

void FloatingPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // The pointer's place on the screen, asked of the server: while the panel
    // moves, an event's global position is reckoned from where the panel was.
    const QPoint at = QCursor::pos();
    if (m_following) {
        move(at - m_grabOffset);
    } else if (m_drag.moveTo(at)) {
        // On X11 the panel follows the pointer itself: Qt hands the window
        // manager the start of a move begun from a motion event in the
        // window's own coordinates, so openbox carried the panel the wrong way.
        // Wayland lets only the compositor move a window.
        m_following = !m_compositorPlacesWindows;
        if (m_following)
            move(at - m_grabOffset);
        else if (windowHandle())
            windowHandle()->startSystemMove();
    }
    event->accept();
}

void FloatingPanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    const bool dragged = m_following;
    m_following = false;
    event->ignore();
    if (dragged && m_onDragged)
        m_onDragged();
}
