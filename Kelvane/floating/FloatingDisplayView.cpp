// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/floating/FloatingDisplayView.h"

#include "Kelvane/animation/AnimationPlayer.h"
#include "Kelvane/settings/AppSettings.h"

#include "TimerCoreKit/engine/TimerEngine.h"
#include "TimerCoreKit/sessions/CustomTimerSession.h"
#include "TimerCoreKit/sessions/PomodoroSession.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The close button's clicks and accessible name; the card draws it, so it
// fades with the card while paused.
class CloseButton final : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setAccessibleName(QStringLiteral("Close floating display"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override { }
};

// Stands for any frame of an animation.
const QImage& playingAnimation()
{
    static const QImage frame = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    return frame;
}

} // namespace

FloatingDisplayView::FloatingDisplayView(const TimerEngine& engine, AppSettings& settings,
                                         const AnimationPlayer& player, const PomodoroSession& pomodoro,
                                         const CustomTimerSession& customTimer,
                                         const MenuBarRefreshTrigger& refreshTrigger, std::function<void()> onClose,
                                         platform::Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_settings(settings)
    , m_player(player)
    , m_pomodoro(pomodoro)
    , m_customTimer(customTimer)
    , m_clock(std::move(clock))
    , m_closeButton(new CloseButton(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    m_closeButton->hide();
    connect(m_closeButton, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    connect(&refreshTrigger, &MenuBarRefreshTrigger::tickChanged, this, &FloatingDisplayView::refresh);
    m_lookChangeTimer.setSingleShot(true);
    // A coarse timer may fire a little early, before the look has changed,
    // and wake again at once for the change itself.
    m_lookChangeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_lookChangeTimer, &QTimer::timeout, this, [this] { redrawIf(CardChange::Always); });
    setAccessibleName(FloatingDisplayPicture::accessibilityLabel(content()));
}

MenuBarContent FloatingDisplayView::content() const
{
    return FloatingDisplayPicture::floating(
        MenuBarContent::of(m_engine, m_settings, m_player, m_pomodoro, m_customTimer, false));
}

QSize FloatingDisplayView::sizeHint() const
{
    const QSizeF card = FloatingDisplayPicture::cardSize(content());
    return {platform::saturatingCast<int>(std::ceil(card.width())),
            platform::saturatingCast<int>(std::ceil(card.height()))};
}

QRectF FloatingDisplayView::cardArea() const
{
    QRectF card(QPointF(0, 0), FloatingDisplayPicture::cardSize(content()));
    card.moveCenter(QRectF(rect()).center());
    return card;
}

void FloatingDisplayView::refresh()
{
    setAccessibleName(FloatingDisplayPicture::accessibilityLabel(content()));
    placeCloseButton();
    redraw();
}

void FloatingDisplayView::redraw()
{
    redrawIf(CardChange::WhenContentChanged);
}

void FloatingDisplayView::redrawIf(CardChange when)
{
    const QSize before = m_card.size();
    const QRect changed = drawCard(when);
    if (changed.isEmpty())
        return;
    if (m_card.size() != before)
        update(); // the card moved in the view, or left room it held
    else
        update(shownArea(changed));
}

QRect FloatingDisplayView::drawCard(CardChange when)
{
    MenuBarContent shown = content();
    // The card shows whether an animation plays, never its frames, which
    // change many times a second while it does.
    if (!shown.animationFrame.isNull())
        shown.animationFrame = playingAnimation();
    const qreal ratio = devicePixelRatioF();
    if (when == CardChange::WhenContentChanged && !m_card.isNull() && m_card.devicePixelRatio() == ratio
        && m_drawnHovered == m_hovered && m_drawnFrom == shown)
        return {};
    const platform::Date now = m_clock();
    QImage card = FloatingDisplayPicture::render(shown, m_hovered, m_lookState, now, ratio, &m_backdrop);
    const QRect changed = FloatingDisplayPicture::changedPixels(m_card, card);
    m_card = std::move(card);
    m_drawnFrom = std::move(shown);
    m_drawnHovered = m_hovered;

    if (const auto next = FloatingDisplayPicture::nextLookChange(shown, m_lookState, now)) {
        // Never sooner than a tenth of a second, however fast the look moves;
        // a few milliseconds late, as the tray's own look changes are, so
        // that both wake the program once.
        constexpr int slackMs = 5;
        const double delay = std::max(next->secondsSince(now), 0.1);
        m_lookChangeTimer.start(platform::saturatingCast<int>(std::ceil(delay * 1000)) + slackMs);
    } else {
        m_lookChangeTimer.stop();
    }
    return changed;
}

QRect FloatingDisplayView::shownArea(const QRect& pixels) const
{
    const qreal ratio = m_card.devicePixelRatio();
    QRectF area(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio);
    QRectF card(QPointF(0, 0), m_card.deviceIndependentSize());
    card.moveCenter(QRectF(rect()).center());
    area.translate(card.topLeft());
    if (m_shadowed) {
        // A change of the card reaches as far into its shadow, blurred.
        const qreal reach = FloatingDisplayPicture::shadowMargin;
        area.adjust(-reach, -reach, reach, reach);
    }
    return area.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void FloatingDisplayView::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    // Painted before any refresh, or on a screen of another pixel density.
    if (m_card.isNull() || m_card.devicePixelRatio() != devicePixelRatioF())
        drawCard(CardChange::Always);
    QRectF area(QPointF(0, 0), m_card.deviceIndependentSize());
    area.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    if (m_shadowed) {
        const qreal margin = FloatingDisplayPicture::shadowMargin;
        painter.drawImage(area.topLeft() - QPointF(margin, margin), m_shadowCache.shadowFor(m_card));
    }
    painter.drawImage(area.topLeft(), m_card);
}

void FloatingDisplayView::setShadowed(bool shadowed)
{
    m_shadowed = shadowed;
    update();
}

void FloatingDisplayView::resizeEvent(QResizeEvent*)
{
    placeCloseButton();
}

void FloatingDisplayView::placeCloseButton()
{
    const QRectF card = cardArea();
    m_closeButton->setGeometry(
        FloatingDisplayPicture::closeButtonArea(card.size()).translated(card.topLeft()).toAlignedRect());
}

void FloatingDisplayView::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    m_closeButton->setVisible(hovered);
    redraw();
}

void FloatingDisplayView::enterEvent(QEnterEvent* event)
{
    setHovered(cardArea().contains(event->position()));
}

void FloatingDisplayView::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(cardArea().contains(event->position()));
    event->ignore();
}

void FloatingDisplayView::mousePressEvent(QMouseEvent* event)
{
    // The window's to take: a press on the card moves the panel.
    event->ignore();
}

void FloatingDisplayView::leaveEvent(QEvent*)
{
    setHovered(false);
}
