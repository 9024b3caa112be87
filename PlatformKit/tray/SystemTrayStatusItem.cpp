// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/SystemTrayStatusItem.h"

#include "PlatformKit/tray/PictureIconEngine.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// The name Qt gives the widget that holds the icon's window; its X11
// backend docks that window rather than map it, and it is mapped once the
// tray has embedded it.
const QString iconWidgetName = QStringLiteral("QSystemTrayIconSys");
constexpr int settleLookMs = 100;

QWidget* iconWidget()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    const auto found = std::find_if(widgets.cbegin(), widgets.cend(),
                                    [](const QWidget* widget) { return widget->objectName() == iconWidgetName; });
    return found == widgets.cend() ? nullptr : *found;
}

} // namespace

SystemTrayStatusItem::SystemTrayStatusItem(QObject* parent)
    : StatusItem(parent)
    , m_icon(std::make_unique<QSystemTrayIcon>())
    , m_pictures(new PictureIconEngine)
    , m_picture(m_pictures)
{
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        m_clickPoint = QCursor::pos();
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            Q_EMIT leftClicked();
            break;
        case QSystemTrayIcon::Context:
            Q_EMIT rightClicked();
            break;
        case QSystemTrayIcon::MiddleClick:
            Q_EMIT middleClicked();
            break;
        default:
            break;
        }
    });
    // A picture drawn at the tray's own size is sharper, and cheaper, than
    // one scaled to it.
    m_pictures->setOnPaintedSide([this](int side) {
        if (m_cellPixels == side)
            return;
        m_cellPixels = side;
        // Drawn after this paint, not inside it.
        QMetaObject::invokeMethod(this, &StatusItem::cellPixelsChanged, Qt::QueuedConnection);
    });
    m_settle.setInterval(settleLookMs);
    connect(&m_settle, &QTimer::timeout, this, &SystemTrayStatusItem::lookAtIcon);
}

SystemTrayStatusItem::~SystemTrayStatusItem()
{
    // Qt's icon widget and window go with the icon, after this item's own
    // members: they are not watched while they go.
    if (m_iconWidget) {
        m_iconWidget->removeEventFilter(this);
        m_iconWidget->disconnect(this);
    }
    if (m_iconWindow)
        m_iconWindow->removeEventFilter(this);
    m_icon.reset();
}

QRect SystemTrayStatusItem::anchorRect() const
{
    const QRect icon = m_icon->geometry();
    if (m_shown)
        return icon;
    if (!m_clickPoint)
        return QRect();
    // A click on the icon before it has settled: where the click landed
    // on it, the icon is where the tray put it.
    return icon.contains(*m_clickPoint) ? icon : QRect(*m_clickPoint, QSize(1, 1));
}

// The icon's widget and window are Qt's own, made when the icon is shown;
// when a tray comes, Qt deletes them and makes new ones at once. Only they
// are watched.
void SystemTrayStatusItem::watchIconWindow()
{
    if (!m_iconWidget) {
        m_iconWidget = iconWidget();
        if (!m_iconWidget)
            return;
        m_iconWidget->installEventFilter(this);
        // Their successor is made after this one is gone, in the same call.
        connect(m_iconWidget, &QObject::destroyed, this, [this] {
            QMetaObject::invokeMethod(this, &SystemTrayStatusItem::watchIconWindow, Qt::QueuedConnection);
        });
    }
    QWindow* window = m_iconWidget->windowHandle();
    if (!window || window == m_iconWindow)
        return;
    m_iconWindow = window;
    window->installEventFilter(this);
    settle();
}

void SystemTrayStatusItem::settle()
{
    if (m_settle.isActive())
        return;
    m_lastLook = QRect();
    m_settle.start();
}

bool SystemTrayStatusItem::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_iconWidget && type == QEvent::WinIdChange)
        watchIconWindow();
    else if (watched == m_iconWindow && (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize))
        settle();
    return false;
}

void SystemTrayStatusItem::lookAtIcon()
{
    const QWindow* window = m_iconWindow;
    const QRect area = window && window->isExposed() ? m_icon->geometry() : QRect();
    if (area != m_lastLook) {
        m_lastLook = area;
        return;
    }
    m_settle.stop();
    if (area == m_place)
        return;
    const bool wasShown = m_shown;
    m_place = area;
    m_shown = !area.isEmpty();
    if (m_shown != wasShown)
        Q_EMIT shownChanged();
    else
        Q_EMIT placeChanged();
}

void SystemTrayStatusItem::showImages(const QList<QImage>& images)
{
    // The same icon each time, showing the new pictures: the tray repaints.
    m_pictures->setImages(images);
    m_icon->setIcon(m_picture);
    // Shown with its first picture: a tray item without one is refused.
    if (!m_icon->isVisible()) {
        m_icon->show();
        watchIconWindow();
    }
}

void SystemTrayStatusItem::showToolTip(const QString& text)
{
    m_icon->setToolTip(text);
}

QIcon SystemTrayStatusItem::icon() const
{
    return m_icon->icon();
}

} // namespace platform
