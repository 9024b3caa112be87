// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/views/DotMatrixView.h"

#include "DotMatrixKit/DotMatrixRules.h"
#include "DotMatrixKit/paint/DotMatrixPainter.h"
#include "DotMatrixKit/views/DotMatrixAccessibility.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <QPainter>

#include <cmath>

namespace {

// The layout size rounded up to whole pixels, so nothing is clipped: a 40.5 × 12.2 grid asks for a
// 41 × 13 widget.
QSize gridSize(const DotMatrixInputs& inputs)
{
    const QSizeF size = DotMatrixRules::layout(inputs).size;
    return {platform::saturatingCast<int>(std::ceil(size.width())),
            platform::saturatingCast<int>(std::ceil(size.height()))};
}

} // namespace

// An empty clock falls back to Date::now. The timer is given the clock, a visibility check, a way
// to find the next change from the current inputs, and update() as its only action; paintEvent
// then reads the clock again.
DotMatrixView::DotMatrixView(DotMatrixInputs inputs, platform::Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_clock(clock ? std::move(clock) : &platform::Date::now)
    , m_lookChanges(
          m_clock, [this] { return isVisible(); },
          [this](platform::Date now) { return DotMatrixRules::nextLookChange(m_inputs, now); }, [this] { update(); },
          this)
{
    // Every view makes this call; the factory is installed only the first time.
    dotmatrix::installDotMatrixAccessibility();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(DotMatrixRules::accessibleLabel(m_inputs));
}

void DotMatrixView::setInputs(DotMatrixInputs inputs)
{
    // Compared before the move, while the old inputs still exist; only a change of whole-pixel
    // size needs the layout told through updateGeometry.
    const bool resized = gridSize(inputs) != gridSize(m_inputs);
    m_inputs = std::move(inputs);
    setAccessibleName(DotMatrixRules::accessibleLabel(m_inputs));
    if (resized)
        updateGeometry();
    update();
    // The next change depends on the new inputs, so the wake-up is worked out again.
    m_lookChanges.reschedule();
}

DotMatrixState DotMatrixView::currentState() const
{
    return DotMatrixRules::state(m_inputs, m_clock());
}

QSize DotMatrixView::sizeHint() const
{
    return gridSize(m_inputs);
}

void DotMatrixView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The grid never stretches: a larger widget shows it centred.
    const QSizeF grid = DotMatrixRules::layout(m_inputs).size;
    // Half the spare room on each side: a 100-wide widget with a 60-wide grid shifts it by 20.
    painter.translate((width() - grid.width()) / 2, (height() - grid.height()) / 2);
    DotMatrixPainter::paint(painter, m_inputs, currentState());
}

void DotMatrixView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding stopped the wake-ups, so showing the view again restarts them from the current time.
    m_lookChanges.reschedule();
}

void DotMatrixView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden view has nothing to repaint, so its wake-ups stop.
    m_lookChanges.stop();
}
