// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PhaseStripView.h"

#include "DotMatrixKit/PhaseStrip.h"

#include "shared-ui/controls/ControlPainting.h"

#include <QPainter>

// Fixed height with expanding width, so the segments stretch across whatever width the layout
// gives.
PhaseStripView::PhaseStripView(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(stripHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PhaseStripView::setIndicators(std::vector<PhaseIndicator> indicators, const QString& accessibleLabel)
{
    m_indicators = std::move(indicators);
    setAccessibleName(accessibleLabel);
    // Schedules a repaint, so the new indicators are drawn on the next paint.
    update();
}

void PhaseStripView::paintEvent(QPaintEvent*)
{
    // With no indicators nothing is drawn, which also avoids dividing by a zero count below.
    if (m_indicators.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto count = static_cast<qreal>(m_indicators.size());
    // For example, width 200, spacing 2 and 3 indicators give (200 - 4) / 3 ≈ 65.3 per segment.
    // Segments and gaps then span the whole width.
    const qreal segment = (width() - spacing * (count - 1)) / count;
    qreal x = 0;
    for (const PhaseIndicator& indicator : m_indicators) {
        sharedui::paintRoundedRect(painter, QRectF(x, 0, segment, height()), 1,
                                   sharedui::faded(indicator.color, dotmatrix::phaseOpacity(indicator.state)));
        x += segment + spacing;
    }
}
