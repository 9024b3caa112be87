// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/OutsidePressDismissal.h"

#include <QCursor>
#include <QEvent>
#include <QWidget>

OutsidePressDismissal::OutsidePressDismissal(QWidget& window, WatchPresses watchPresses)
    : QObject(&window)
    , m_window(&window)
    , m_watchPresses(std::move(watchPresses))
{
    window.installEventFilter(this);
}

OutsidePressDismissal::~OutsidePressDismissal() = default;

bool OutsidePressDismissal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && m_watchPresses) {
        if (event->type() == QEvent::Show && !m_watch) {
            m_watch = m_watchPresses([this] { pressed(); });
        } else if (event->type() == QEvent::Hide && m_watch) {
            // The press that hides the window is still being handed out by
            // the watch: let it finish first.
            QMetaObject::invokeMethod(
                this, [watch = std::shared_ptr<platform::PointerPressWatch>(std::move(m_watch))] {},
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void OutsidePressDismissal::pressed()
{
    // A press on the window itself is the window's own.
    if (m_window && m_window->isVisible() && !m_window->frameGeometry().contains(QCursor::pos()))
        m_window->hide();
}
