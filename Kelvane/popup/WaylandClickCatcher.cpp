// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/WaylandClickCatcher.h"

#include "shared-ui/accessibility/AccessibleApplication.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

QRegion outsideClickRegion(const QRect& desktop, const QRect& popup)
{
    return QRegion(desktop).subtracted(QRegion(popup));
}

WaylandClickCatcher::WaylandClickCatcher(QWidget& popup)
    // Unmanaged: the window manager keeps its panels above every window it
    // manages, however high that asks to be.
    : QWidget(&popup,
              Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowDoesNotAcceptFocus)
    , m_popup(&popup)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    // Not a second window of the program's to a screen reader.
    sharedui::keepOutOfAccessibleTree(*this);
    setAccessibleName(QStringLiteral("Click catcher"));
    popup.installEventFilter(this);
}

bool WaylandClickCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (m_popup->isVisible())
                cover();
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WaylandClickCatcher::cover()
{
    const QScreen* screen = m_popup->screen() ? m_popup->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    setGeometry(desktop);
    // The popup shows through the hole and takes its own clicks there.
    setMask(outsideClickRegion(desktop, m_popup->frameGeometry()).translated(-desktop.topLeft()));
    if (!isVisible())
        show();
    raise();
}

void WaylandClickCatcher::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    hide();
    if (m_popup)
        m_popup->hide();
}

void WaylandClickCatcher::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
}
