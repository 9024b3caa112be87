// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/Hairline.h"

#include "shared-ui/controls/ControlPainting.h"

#include <QPainter>

Hairline::Hairline(ColorRole color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    // One logical pixel tall and stretched across the width; paintEvent fills only hairlineWidth
    // of that, which is half a logical pixel on a 2x screen.
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Hairline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The role function is called on every paint, so a palette change shows at the next repaint.
    painter.fillRect(QRectF(0, 0, width(), sharedui::hairlineWidth(*this)), m_color(palette()));
}
