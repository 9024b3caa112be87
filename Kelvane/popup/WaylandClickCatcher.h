// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

// The region a catcher covers: the whole desktop but the popup's own window.
QRegion outsideClickRegion(const QRect& desktop, const QRect& popup);

// Closes a popup on a press anywhere outside it where the program hears of
// no such press: an X client on a Wayland session is told nothing of a click
// on a Wayland surface, such as the panel, even with a pointer grab. While
// the popup shows, a see-through window above every other covers the desktop
// but for the popup, and a press on it closes the popup; like the press that
// closes a popup on X11, it goes no further. Parented to the popup.
class WaylandClickCatcher final : public QWidget {
public:
    explicit WaylandClickCatcher(QWidget& popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void cover();

    QPointer<QWidget> m_popup;
};
