// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/StripStatusItem.h"

#include "PlatformKit/window/WindowHints.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The user's drag ends in many small moves; the place is kept once it rests.
constexpr int saveDelayMs = 400;

} // namespace

// A frameless, always-on-top tool window that takes no focus and shows the item's picture. Clicks
// become the item's signals, and a drag moves the window and saves its place through the store.
class StripWindow final : public QWidget {
public:
    StripWindow(StripStatusItem& item, StripPlaceStore store)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
        , m_item(item)
        , m_store(std::move(store))
    {
        // Transparent pixels of the picture let the desktop show through.
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        m_saveTimer.setSingleShot(true);
        m_saveTimer.setInterval(saveDelayMs);
        QObject::connect(&m_saveTimer, &QTimer::timeout, this, [this] { savePlace(); });
        // A panel that comes or goes gives the screen another free area: a
        // strip left at the top of the old one would float below an empty band.
        for (QScreen* screen : QGuiApplication::screens()) {
            // Placement is redone only while the window is shown and the user has not dragged it;
            // a user-chosen place is left alone.
            QObject::connect(screen, &QScreen::availableGeometryChanged, this, [this] {
                if (isVisible() && !m_userPlaced)
                    place(size());
            });
        }
    }

    void setImage(const QImage& image)
    {
        m_image = image;
        // The window takes the picture's device-independent size, so a 64x32 image at ratio 2
        // gives 32x16. A null image gives 1x1, so the window is never zero-sized.
        const QSize size = m_image.isNull() ? QSize(1, 1) : m_image.deviceIndependentSize().toSize();
        if (isVisible()) {
            // Keeps the corner the user or the first placement chose.
            resize(size);
        } else {
            // While hidden, the place is worked out anew from the saved point or the default each
            // time a picture comes.
            place(size);
        }
        // Shown with its first picture, already in its place.
        if (!m_image.isNull() && !isVisible()) {
            // winId() creates the native window, so windowHandle() is non-null before the hint is
            // applied.
            winId();
            WindowHints::showOnEveryWorkspace(*windowHandle());
            show();
            WindowHints::showOnEveryWorkspace(*windowHandle());
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), m_image);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Only a left press can start a drag; any other button clears the pressed point.
        m_pressedAt
            = event->button() == Qt::LeftButton ? std::optional(event->globalPosition().toPoint()) : std::nullopt;
        m_dragging = false;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->globalPosition().toPoint();
        // During a manual drag, the window follows the pointer, keeping the offset taken when the
        // drag began.
        if (m_manualFrom) {
            move(at + *m_manualFrom);
            return;
        }
        // A drag begins once the pointer has moved startDragDistance from the press, measured as
        // Manhattan length.
        if (!m_pressedAt || m_dragging || (at - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        m_userPlaced = true;
        // The window manager moves it where it can; else it follows the pointer here.
        if (!windowHandle() || !windowHandle()->startSystemMove())
            m_manualFrom = pos() - *m_pressedAt;
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Read before the reset, so a press that turned into a drag is not reported as a click.
        const bool dragged = m_dragging;
        m_pressedAt.reset();
        m_dragging = false;
        m_manualFrom.reset();
        if (dragged)
            return;
        if (event->button() == Qt::LeftButton)
            Q_EMIT m_item.leftClicked();
        else if (event->button() == Qt::RightButton)
            Q_EMIT m_item.rightClicked();
        else if (event->button() == Qt::MiddleButton)
            Q_EMIT m_item.middleClicked();
    }
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        // Only the user moves it once it is placed.
        if (m_userPlaced)
            m_saveTimer.start();
    }

private:
    void place(QSize size)
    {
        QList<QRect> available;
        for (const QScreen* screen : QGuiApplication::screens())
            available << screen->availableGeometry();
        const QScreen* primary = QGuiApplication::primaryScreen();
        // The store is read at each placement, so a place saved meanwhile is used.
        setGeometry(StripStatusItem::placement(size, m_store.load ? m_store.load() : std::nullopt, available,
                                               primary ? primary->availableGeometry() : QRect()));
    }
    void savePlace()
    {
        if (m_store.save)
            m_store.save(frameGeometry().topLeft());
    }

    StripStatusItem& m_item;
    StripPlaceStore m_store;
    QImage m_image;
    QTimer m_saveTimer;
    std::optional<QPoint> m_pressedAt;
    std::optional<QPoint> m_manualFrom;
    bool m_dragging = false;
    bool m_userPlaced = false;
};

// The window holds a reference to this item, and the unique_ptr makes sure the window goes with
// it.
StripStatusItem::StripStatusItem(StripPlaceStore store, QObject* parent)
    : StatusItem(parent)
    , m_window(std::make_unique<StripWindow>(*this, std::move(store)))
{
}

StripStatusItem::~StripStatusItem() = default;

QRect StripStatusItem::anchorRect() const
{
    return m_window->frameGeometry();
}

QWidget* StripStatusItem::window() const
{
    return m_window.get();
}

QRect StripStatusItem::placement(QSize size, std::optional<QPoint> saved, const QList<QRect>& available,
                                 const QRect& primary)
{
    // A saved place is kept if its rectangle overlaps any available area, even partly; otherwise
    // the window goes to the top centre of the primary screen.
    if (saved) {
        const QRect there(*saved, size);
        for (const QRect& screen : available) {
            if (screen.intersects(there))
                return there;
        }
    }
    // A small gap keeps it off the screen's very edge.
    constexpr int margin = 4;
    // For example, a primary area of (0, 0, 1920x1040) and a size of 100x24 give x = (1920 - 100)
    // / 2 = 910 and y = 0 + 4.
    return QRect(QPoint(primary.left() + (primary.width() - size.width()) / 2, primary.top() + margin), size);
}

void StripStatusItem::showImages(const QList<QImage>& images)
{
    // Only the first picture, the smallest, is shown. An empty list gives a null image, which
    // leaves the window at 1x1 and does not show it if it is still hidden.
    m_window->setImage(images.isEmpty() ? QImage() : images.first());
}

void StripStatusItem::showToolTip(const QString& text)
{
    m_window->setToolTip(text);
    // The tooltip text doubles as the window's accessible name.
    m_window->setAccessibleName(text);
}

} // namespace platform
