// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/desktopwidget/WidgetDotMatrixPainter.h"

#include "DotMatrixKit/paint/DotBatches.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Fully transparent colours are skipped. The radius is clamped between 0 and half the shorter
// side, which is the most a rounded rect can take.
void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color)
{
    if (color.alpha() == 0)
        return;
    const qreal r = std::clamp<qreal>(radius, 0, std::min(rect.width(), rect.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    painter.fillPath(path, color);
}

} // namespace

namespace WidgetDotMatrixPainter {

// Rounds up to whole pixels, saturating on overflow, and never returns less than 1×1. For example,
// 40.2 × 0 becomes 41 × 1.
QSize pixelSize(const QSizeF& size)
{
    return {std::max(1, platform::saturatingCast<int>(std::ceil(size.width()))),
            std::max(1, platform::saturatingCast<int>(std::ceil(size.height())))};
}

void paint(QPainter& painter, const WidgetDotMatrixInputs& inputs)
{
    // The layout is rebuilt from the inputs on every paint.
    const auto layout = sharedui::layoutWidgetDotMatrix(inputs);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(QPointF(0, 0), layout.gridSize), widgetGridCornerRadius, layout.backgroundColor);
    for (const auto& dot : layout.dots) {
        const auto& p = dot.position;
        // The dot's position is its centre, so the square is built around it.
        const QRectF rect(p.x - p.size / 2, p.y - p.size / 2, p.size, p.size);
        fillRoundedRect(painter, rect, layout.dotCornerRadius, dot.color);
    }
    for (const auto& segment : layout.phaseSegments)
        fillRoundedRect(painter, segment.rect, phaseSegmentCornerRadius,
                        dotmatrix::withOpacity(segment.color, segment.opacity));
    painter.restore();
}

QImage renderImage(const WidgetDotMatrixInputs& inputs, qreal devicePixelRatio)
{
    // A ratio that is not finite or not positive falls back to 1.
    const qreal ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Sized in device pixels: a 40.2 × 12 layout at ratio 2 becomes 81 × 24.
    QImage image(pixelSize(sharedui::layoutWidgetDotMatrix(inputs).size * ratio), QImage::Format_ARGB32_Premultiplied);
    // A null image, for example when allocation fails, is returned unpainted.
    if (image.isNull())
        return image;
    // With the ratio set, paint's logical coordinates map onto the device pixels.
    image.setDevicePixelRatio(ratio);
    // The image starts uninitialised, so it is cleared to transparent first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, inputs);
    return image;
}

} // namespace WidgetDotMatrixPainter
