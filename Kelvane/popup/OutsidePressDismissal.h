// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/input/PointerPressWatch.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

// Closes a window that takes no pointer grab, so sees no click outside it,
// on a press anywhere outside it: the press is heard from the window system,
// and still goes where it was aimed. Presses are heard only while the window
// shows. Parented to the window.
class OutsidePressDismissal final : public QObject {
public:
    using WatchPresses = std::function<std::unique_ptr<platform::PointerPressWatch>(platform::PointerPressed)>;

    OutsidePressDismissal(QWidget& window, WatchPresses watchPresses);
    ~OutsidePressDismissal() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressed();

    QPointer<QWidget> m_window;
    WatchPresses m_watchPresses;
    std::unique_ptr<platform::PointerPressWatch> m_watch;
};
