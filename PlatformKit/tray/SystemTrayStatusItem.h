// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/StatusItem.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <memory>
#include <optional>

class QSystemTrayIcon;
class QWidget;
class QWindow;

namespace platform {

class PictureIconEngine;

// The item as an XEmbed tray icon. The tray passes every click on, and its
// icon's area is known once the tray has embedded it. Tray icons are square,
// and painted at the size the tray gives them, which a first paint tells.
class SystemTrayStatusItem final : public StatusItem {
    Q_OBJECT

public:
    explicit SystemTrayStatusItem(QObject* parent = nullptr);
    ~SystemTrayStatusItem() override;

    Shape shape() const override { return Shape::SquareCell; }
    std::optional<int> cellPixels() const override { return m_cellPixels; }
    // The icon's area once the tray shows it; before, the window sits
    // anywhere (at the screen's corner), so the last click's point or none.
    QRect anchorRect() const override;
    // Once the tray has embedded the icon and it rests where the tray put it:
    // a tray that owns the selection may never embed it.
    bool isShown() const override { return m_shown; }
    // What the tray paints.
    QIcon icon() const;

protected:
    void showImages(const QList<QImage>& images) override;
    void showToolTip(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchIconWindow();
    void settle();
    void lookAtIcon();

    std::unique_ptr<QSystemTrayIcon> m_icon;
    QPointer<QWidget> m_iconWidget;
    QPointer<QWindow> m_iconWindow;
    PictureIconEngine* m_pictures; // owned by m_picture
    QIcon m_picture;
    std::optional<QPoint> m_clickPoint;
    std::optional<int> m_cellPixels;
    // Looks at the icon's window after it was mapped, moved or resized, until
    // it rests: the tray embeds it, then lays its icons out again.
    QTimer m_settle;
    QRect m_lastLook;
    // Where it rested last, empty while the tray does not show it.
    QRect m_place;
    bool m_shown = false;
};

} // namespace platform
