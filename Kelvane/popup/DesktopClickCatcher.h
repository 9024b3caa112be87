// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

// Closes a popup on a click on the desktop where the desktop takes no focus
// and an X client hears nothing of a click there (GNOME Shell's, to an X
// client on its Wayland session; a pointer grab does not help). While the
// popup shows, a see-through window that takes no focus lies under every
// other window across the screen: a press on it closes the popup, and a
// click in another window still goes to that window. Parented to the popup.
class DesktopClickCatcher final : public QObject {
public:
    explicit DesktopClickCatcher(QWidget& popup);
    ~DesktopClickCatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void spread();

    QPointer<QWidget> m_popup;
    std::unique_ptr<QWidget> m_catcher;
};
