// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/DesktopClickCatcher.h"

#include "PlatformKit/window/WindowHints.h"

#include "shared-ui/accessibility/AccessibleApplication.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// The catcher is a top-level window with no Qt parent, owned through the unique pointer, so it is
// destroyed with this object when the popup goes.
DesktopClickCatcher::DesktopClickCatcher(QWidget& popup)
    : QObject(&popup)
    , m_popup(&popup)
    , m_catcher(std::make_unique<QWidget>(
          nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnBottomHint))
{
    m_catcher->setAttribute(Qt::WA_TranslucentBackground);
    m_catcher->setAttribute(Qt::WA_ShowWithoutActivating);
    // Not a second window of the program's to a screen reader.
    sharedui::keepOutOfAccessibleTree(*m_catcher);
    m_catcher->setAccessibleName(QStringLiteral("Click catcher"));
    // One filter watches both windows: the popup's showing and hiding, and presses on the catcher.
    m_catcher->installEventFilter(this);
    popup.installEventFilter(this);
}

DesktopClickCatcher::~DesktopClickCatcher() = default;

bool DesktopClickCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup) {
        if (event->type() == QEvent::Show)
            spread();
        else if (event->type() == QEvent::Hide)
            m_catcher->hide();
    } else if (watched == m_catcher.get() && event->type() == QEvent::MouseButtonPress && m_popup) {
        // The press is eaten; hiding the popup sends it a Hide, which hides the catcher through
        // the branch above.
        m_popup->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DesktopClickCatcher::spread()
{
    const QScreen* screen = m_popup->screen();
    if (!screen)
        return;
    // virtualGeometry spans every screen of the virtual desktop, not only the popup's.
    m_catcher->setGeometry(screen->virtualGeometry());
    // winId() creates the native window now, so windowHandle() is not null below even before the
    // first show.
    m_catcher->winId();
    // Without a compositor the see-through window would hide the desktop.
    if (!platform::WindowHints::compositorRunning(*m_catcher->windowHandle()))
        return;
    // The hint is set before the window maps and again once it has shown.
    platform::WindowHints::keepOnDesktop(*m_catcher->windowHandle());
    m_catcher->show();
    platform::WindowHints::keepOnDesktop(*m_catcher->windowHandle());
}
