// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/ControlPainting.h"

#include "shared-ui/controls/Appearance.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace sharedui {

// base is taken by value, so the caller's font is untouched. Only the pixel size and weight
// change.
QFont pixelFont(QFont base, int pixelSize, QFont::Weight weight)
{
    base.setPixelSize(pixelSize);
    base.setWeight(weight);
    return base;
}

qreal hairlineWidth(const QWidget& widget)
{
    // This is one device pixel in logical units, but never below half: ratio 1 gives 1.0, ratio 2
    // gives 0.5, and ratio 3 would give 0.33, which is raised to 0.5.
    return std::max(0.5, 1.0 / widget.devicePixelRatioF());
}

void paintRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
                      qreal strokeWidth)
{
    // The painter state is restored at the end, so the pen, brush and antialiasing set here don't
    // reach the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Fill and stroke are each skipped when fully transparent, so a call with only a fill draws no
    // outline.
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, radius, radius);
    }
    if (stroke.alpha() > 0 && strokeWidth > 0) {
        painter.setPen(QPen(stroke, strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // The stroke is inset by half its width so it stays inside rect. Width 1 on a 20-wide rect
        // centres the line on a 19-wide rect with the radius lowered by 0.5.
        const auto half = strokeWidth / 2;
        painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), radius - half, radius - half);
    }
    painter.restore();
}

QColor faded(QColor color, double opacity)
{
    // The existing alpha is multiplied, not replaced, with opacity clamped to 0..1. Alpha 0.5 at
    // opacity 0.5 gives 0.25; opacity 2 keeps 0.5.
    color.setAlphaF(static_cast<float>(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QColor primaryLabelColor(const QPalette& palette)
{
    // The controls mark a disabled state by fading, not by the palette's
    // disabled colours.
    return palette.color(QPalette::Active, QPalette::WindowText);
}

QColor secondaryLabelColor(const QPalette& palette)
{
    // Secondary, tertiary and quaternary are the primary colour at 50, 25 and 10 per cent of its
    // alpha.
    return faded(primaryLabelColor(palette), 0.5);
}

QColor tertiaryLabelColor(const QPalette& palette)
{
    return faded(primaryLabelColor(palette), 0.25);
}

QColor quaternaryLabelColor(const QPalette& palette)
{
    return faded(primaryLabelColor(palette), 0.1);
}

QColor warningOrange(const QPalette& palette)
{
    // Picks one of two fixed oranges by the palette's appearance; the dark one has the higher
    // green component.
    return appearanceOf(palette) == Appearance::Dark ? QColor(255, 159, 10) : QColor(255, 149, 0);
}

} // namespace sharedui
