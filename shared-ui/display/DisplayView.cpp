// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/display/DisplayView.h"

#include "shared-ui/display/DisplayRendererFactory.h"
#include "shared-ui/looks/AdaptiveFill.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <QPainter>

#include <cmath>

namespace {

// Shows one display look in a widget. The look's renderer is rebuilt from the factory on every
// use, from the current type and settings, so only the frame and the per-look state m_state carry
// over between calls. setDisplay stores the new input, lets the look advance at once and
// reschedules the look-change timer; that timer repaints whenever a freshly built renderer reports
// the next change. paintEvent advances the state to the clock's time and paints through
// contentTransform. Size hints round the natural size up to whole pixels, and ceiled saturates
// instead of overflowing int.
QSize ceiled(QSizeF size)
{
    return {platform::saturatingCast<int>(std::ceil(size.width())),
            platform::saturatingCast<int>(std::ceil(size.height()))};
}

} // namespace

DisplayView::DisplayView(platform::Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock ? std::move(clock) : &platform::Date::now)
    , m_lookChanges(
          m_clock, [this] { return isVisible(); },
          [this](platform::Date now) {
              // The renderer is built at call time, so a type or settings change made since the
              // last schedule is already taken into account.
              return DisplayRendererFactory::renderer(m_type, m_settings)->nextLookChange(m_frame, m_state, now);
          },
          [this] { update(); }, this)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DisplayView::setDisplay(DisplayType type, DisplayFrame frame, DisplayLookSettings settings)
{
    // The size is taken before the change so that layout is asked to run again only when the
    // natural size really moves.
    const QSize before = sizeHint();
    // Another look's state means nothing to this one.
    if (type != m_type)
        m_state = {};
    m_type = type;
    m_frame = std::move(frame);
    m_settings = std::move(settings);
    // The look sees the change now, so a card that should flip starts at once.
    DisplayRendererFactory::renderer(m_type, m_settings)->advance(m_state, m_frame, m_clock());
    if (sizeHint() != before)
        updateGeometry();
    update();
    m_lookChanges.reschedule();
}

void DisplayView::setAdaptiveFill(bool adaptiveFill)
{
    if (adaptiveFill == m_adaptiveFill)
        return;
    m_adaptiveFill = adaptiveFill;
    const auto policy = adaptiveFill ? QSizePolicy::Expanding : QSizePolicy::Fixed;
    setSizePolicy(policy, policy);
    updateGeometry();
    update();
}

QSizeF DisplayView::naturalSize() const
{
    return DisplayRendererFactory::renderer(m_type, m_settings)->naturalSize(m_frame);
}

QTransform DisplayView::contentTransform(QSizeF widgetSize) const
{
    const QSizeF natural = naturalSize();
    const qreal scale = m_adaptiveFill ? AdaptiveFill::scale(natural, widgetSize) : 1.0;
    QTransform transform;
    // Applied to a point from the last call up: the look's centre goes to the origin, is scaled,
    // then moves to the widget's centre. With natural 100×40, widget 300×200 and scale 2, the
    // look's (0,0) lands at (150−100, 100−40) = (50, 60).
    transform.translate(widgetSize.width() / 2, widgetSize.height() / 2);
    transform.scale(scale, scale);
    transform.translate(-natural.width() / 2, -natural.height() / 2);
    return transform;
}

QSize DisplayView::sizeHint() const
{
    return ceiled(naturalSize());
}

QSize DisplayView::minimumSizeHint() const
{
    // With adaptive fill the view may shrink to nothing and the look scales to what is left;
    // without it, the view never goes below its natural size.
    return m_adaptiveFill ? QSize(0, 0) : sizeHint();
}

void DisplayView::paintEvent(QPaintEvent*)
{
    const auto renderer = DisplayRendererFactory::renderer(m_type, m_settings);
    renderer->advance(m_state, m_frame, m_clock());
    QPainter painter(this);
    painter.setTransform(contentTransform(size()));
    renderer->paint(painter, m_frame, m_state);
}

void DisplayView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding stops the timer, so showing the view again schedules the next change from the current
    // state.
    m_lookChanges.reschedule();
}

void DisplayView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_lookChanges.stop();
}
