// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/SymbolPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace sharedui {

// Draws by comparing `name` with each known symbol in turn, so an unmatched name only sets up and
// restores the painter. Every shape is placed from the box's centre and `half`, so the symbol
// grows with pixelSize while the box's size plays no part. For example, pixelSize 16 gives extent
// 12, half 6 and a pen 2.24 wide.
void paintSymbol(QPainter& painter, QStringView name, const QRectF& box, qreal pixelSize, const QColor& color)
{
    // Symbols fill about three quarters of the font size, with a semibold line.
    const qreal extent = pixelSize * 0.75;
    const qreal half = extent / 2;
    const QPointF c = box.center();
    // The save lets the closing restore undo the pen, hints and the brush that some branches
    // switch on, leaving the caller's painter as it came in.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Round caps reach half the pen width past each end point, so strokes run slightly beyond
    // ±half.
    QPen pen(color, pixelSize * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (name == u"minus") {
        painter.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
    } else if (name == u"plus") {
        painter.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
        painter.drawLine(QPointF(c.x(), c.y() - half), QPointF(c.x(), c.y() + half));
    } else if (name == u"trash") {
        // The painter keeps its own copy of the pen, so a changed width takes effect only after
        // setPen is called again.
        pen.setWidthF(pixelSize * 0.1);
        painter.setPen(pen);
        const qreal top = c.y() - half;
        const qreal lidY = top + extent * 0.18;
        // Handle, lid, and a can narrowing towards its foot with two ribs.
        painter.drawLine(QPointF(c.x() - half * 0.3, top), QPointF(c.x() + half * 0.3, top));
        painter.drawLine(QPointF(c.x() - half, lidY), QPointF(c.x() + half, lidY));
        QPainterPath can;
        // The path is left open with no brush, so only the sides and the foot are stroked; the lid
        // line drawn just above closes the top.
        can.moveTo(c.x() - half * 0.78, lidY);
        can.lineTo(c.x() - half * 0.62, c.y() + half);
        can.lineTo(c.x() + half * 0.62, c.y() + half);
        can.lineTo(c.x() + half * 0.78, lidY);
        painter.drawPath(can);
        // The ribs start a fifth of the extent below the lid and stop short of the foot. Their x
        // runs from ±0.25·half at the top to ±0.22·half at the foot, following the narrowing can.
        const qreal ribTop = lidY + extent * 0.2;
        const qreal ribBottom = c.y() + half - extent * 0.16;
        painter.drawLine(QPointF(c.x() - half * 0.25, ribTop), QPointF(c.x() - half * 0.22, ribBottom));
        painter.drawLine(QPointF(c.x() + half * 0.25, ribTop), QPointF(c.x() + half * 0.22, ribBottom));
    } else if (name == u"gearshape") {
        // A ring with eight square teeth around a hub.
        pen.setWidthF(pixelSize * 0.1);
        painter.setPen(pen);
        painter.drawEllipse(c, half * 0.62, half * 0.62);
        painter.drawEllipse(c, half * 0.22, half * 0.22);
        // Flat caps make the teeth end exactly at the ring and at `half`, with nothing added past
        // either end.
        QPen teeth(color, pixelSize * 0.16, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(teeth);
        for (int i = 0; i < 8; ++i) {
            // Steps of π/4 give eight teeth 45° apart. With y growing downwards, they start at the
            // right and go clockwise.
            const qreal angle = i * M_PI / 4;
            const QPointF direction(std::cos(angle), std::sin(angle));
            painter.drawLine(c + direction * half * 0.62, c + direction * half);
        }
    } else if (name == u"paintbrush") {
        // A handle from the top right, a ferrule, and a tip filled in.
        painter.drawLine(QPointF(c.x() + half, c.y() - half), QPointF(c.x() - half * 0.05, c.y() + half * 0.05));
        // The brush is set only after the handle is stroked, so it fills the tip alone; the pen
        // still outlines it.
        painter.setBrush(color);
        QPainterPath tip;
        tip.moveTo(c.x() - half * 0.05, c.y() + half * 0.05);
        // Two cubics leave the ferrule point and come back to it, bulging out to the lower-left
        // corner, so the path closes on itself and can be filled.
        tip.cubicTo(QPointF(c.x() - half * 0.5, c.y() + half * 0.1), QPointF(c.x() - half * 0.5, c.y() + half * 0.6),
                    QPointF(c.x() - half, c.y() + half));
        tip.cubicTo(QPointF(c.x() - half * 0.4, c.y() + half), QPointF(c.x() + half * 0.05, c.y() + half * 0.6),
                    QPointF(c.x() - half * 0.05, c.y() + half * 0.05));
        painter.drawPath(tip);
    } else if (name == u"slider.horizontal.3") {
        // Three rails, each with its knob at another place.
        pen.setWidthF(pixelSize * 0.1);
        painter.setPen(pen);
        // These are knob offsets as fractions of half, for the top, middle and bottom rails.
        const qreal knobs[] = {0.35, -0.4, 0.1};
        for (int i = 0; i < 3; ++i) {
            // (i - 1) runs -1, 0 and 1. With half 6, the rails sit 4.5 above the centre, at the
            // centre and 4.5 below it.
            const qreal y = c.y() + (i - 1) * half * 0.75;
            painter.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
            painter.setBrush(color);
            painter.drawEllipse(QPointF(c.x() + knobs[i] * half, y), half * 0.17, half * 0.17);
            painter.setBrush(Qt::NoBrush);
        }
    } else if (name == u"info.circle") {
        pen.setWidthF(pixelSize * 0.1);
        painter.setPen(pen);
        painter.drawEllipse(c, half, half);
        painter.drawLine(QPointF(c.x(), c.y() - half * 0.1), QPointF(c.x(), c.y() + half * 0.5));
        // Without a pen the dot is only filled, so its radius stays exactly 0.11·half and is not
        // widened by a stroke.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(c.x(), c.y() - half * 0.45), half * 0.11, half * 0.11);
    } else if (name == u"timer") {
        // A dial with a hand, a crown on top.
        pen.setWidthF(pixelSize * 0.08);
        painter.setPen(pen);
        // Moving the dial down by 0.1·half makes room for the crown. Its top is at c.y −
        // 0.78·half, and the crown line runs from there up to c.y − half.
        const QPointF dial(c.x(), c.y() + half * 0.1);
        const qreal radius = half * 0.88;
        painter.drawEllipse(dial, radius, radius);
        painter.drawLine(QPointF(c.x(), dial.y() - radius), QPointF(c.x(), c.y() - half));
        // The hand points up and to the right at 45°, with a length of 0.45·√2 ≈ 0.64 of the
        // radius.
        painter.drawLine(dial, QPointF(dial.x() + radius * 0.45, dial.y() - radius * 0.45));
    } else if (name == u"play.fill") {
        // The triangle is filled with no outline so that it keeps its exact size, from −0.7·half
        // to +half across.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        QPainterPath triangle;
        triangle.moveTo(c.x() - half * 0.7, c.y() - half);
        triangle.lineTo(c.x() + half, c.y());
        triangle.lineTo(c.x() - half * 0.7, c.y() + half);
        triangle.closeSubpath();
        painter.drawPath(triangle);
    }
    painter.restore();
}

} // namespace sharedui
