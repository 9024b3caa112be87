// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

// Closes a window that takes no pointer grab, so sees no click outside it,
// on a sign from the window system that the user pressed elsewhere; the
// press still goes where it was aimed. The window system is watched only
// while the window shows. Parented to the window.
class SignCloser : public QObject {
public:
    // Starts a watch that calls its argument on each sign, for as long as
    // what it returns lives; null where none can be had.
    using Watch = std::function<std::shared_ptr<void>(std::function<void()>)>;

    ~SignCloser() override;

protected:
    // `pointerTold`: the sign comes with the pointer where it was pressed,
    // and one on the window itself is the window's own.
    SignCloser(QWidget& window, Watch watch, bool pointerTold);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void signalled();

    QPointer<QWidget> m_window;
    Watch m_watch;
    bool m_pointerTold;
    std::shared_ptr<void> m_watching;
};
