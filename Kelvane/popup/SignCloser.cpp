// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/SignCloser.h"

#include <QCursor>
#include <QEvent>
#include <QWidget>

// `pointerTold` decides whether signalled() ignores a sign given while the cursor is over the
// window.
SignCloser::SignCloser(QWidget& window, Watch watch, bool pointerTold)
    : QObject(&window)
    , m_window(&window)
    , m_watch(std::move(watch))
    , m_pointerTold(pointerTold)
{
    window.installEventFilter(this);
}

SignCloser::~SignCloser() = default;

bool SignCloser::eventFilter(QObject* watched, QEvent* event)
{
    // A null Watch means no sign can be had, and the closer then does nothing.
    if (watched == m_window && m_watch) {
        // The handle that the watch returns keeps it running; checking it first stops a repeated
        // Show from starting a second watch.
        if (event->type() == QEvent::Show && !m_watching) {
            m_watching = m_watch([this] { signalled(); });
        } else if (event->type() == QEvent::Hide && m_watching) {
            // The sign that hides the window is still being handed out by
            // the watch: let it finish first.
            QMetaObject::invokeMethod(
                this, [watching = std::move(m_watching)] {}, Qt::QueuedConnection);
            m_watching.reset();
        }
    }
    return QObject::eventFilter(watched, event);
}

void SignCloser::signalled()
{
    // A sign can still arrive after the window hid or was destroyed, while the queued call keeps
    // the watch alive.
    if (!m_window || !m_window->isVisible())
        return;
    // The cursor's position when the sign is handled stands for where the press was.
    if (m_pointerTold && m_window->frameGeometry().contains(QCursor::pos()))
        return;
    m_window->hide();
}
