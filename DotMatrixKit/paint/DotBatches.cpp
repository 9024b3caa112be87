// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/paint/DotBatches.h"

#include <QPainter>

#include <algorithm>

void DotBatches::add(const QColor& color, const QRectF& rect, DotShape shape)
{
    // All dots of one colour go into the same path, which is filled once.
    QPainterPath& path = m_batches.pathFor(color);
    if (shape == DotShape::Rounded) {
        // Half the shorter side as the radius turns a square rect into a circle.
        const qreal radius = std::min(rect.width(), rect.height()) / 2;
        path.addRoundedRect(rect, radius, radius);
    } else {
        path.addRect(rect);
    }
}

namespace dotmatrix {

QColor withOpacity(QColor color, qreal opacity)
{
    // Example: alpha 0.8 at opacity 0.5 gives 0.4. The clamp keeps opacities above 1 or below 0
    // inside the valid alpha range.
    color.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

} // namespace dotmatrix
