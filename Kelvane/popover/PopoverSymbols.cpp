// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverSymbols.h"

#include "shared-ui/controls/SymbolPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace {

// The names this painter answers to; isPopoverSymbol searches this list, while paintPopoverSymbol
// tests names one by one.
constexpr std::array<QStringView, 13> names{u"checkmark",
                                            u"plus",
                                            u"minus",
                                            u"ellipsis.circle",
                                            u"play.fill",
                                            u"pause.fill",
                                            u"arrow.counterclockwise",
                                            u"timer",
                                            u"macwindow.on.rectangle",
                                            u"gearshape",
                                            u"arrow.down.circle",
                                            u"power",
                                            u"trash"};

bool kitSymbol(QStringView name)
{
    // These three go to the shared symbol painter instead of being drawn here.
    return name == u"plus" || name == u"minus" || name == u"trash";
}

} // namespace

bool isPopoverSymbol(QStringView name)
{
    // A linear, exact match: a name in a different case or with a trailing space is not a popover
    // symbol.
    for (const QStringView known : names) {
        if (known == name)
            return true;
    }
    return false;
}

void paintPopoverSymbol(QPainter& painter, QStringView name, const QRectF& box, qreal pixelSize, const QColor& color)
{
    if (kitSymbol(name)) {
        sharedui::paintSymbol(painter, name, box, pixelSize, color);
        return;
    }
    // Shapes take 0.9 of the pixel size: at 12 px the extent is 10.8 and r is 5.4, centred in the
    // box.
    const qreal extent = pixelSize * 0.9;
    const qreal r = extent / 2;
    const QPointF c = box.center();
    // save and restore keep these pen, brush and hint changes off the caller's painter; a name
    // with no branch below draws nothing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke scales with size but never drops below 1: 12 px gives 1.32, and 8 px gives 0.88,
    // raised to 1.
    QPen pen(color, std::max<qreal>(1.0, pixelSize * 0.11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF square(c.x() - r, c.y() - r, extent, extent);

    if (name == u"checkmark") {
        // The tick alone uses a heavier stroke, 0.16 of the size.
        pen.setWidthF(pixelSize * 0.16);
        painter.setPen(pen);
        QPainterPath tick;
        tick.moveTo(c.x() - r * 0.75, c.y() + r * 0.05);
        tick.lineTo(c.x() - r * 0.2, c.y() + r * 0.6);
        tick.lineTo(c.x() + r * 0.8, c.y() - r * 0.6);
        painter.drawPath(tick);
    } else if (name == u"ellipsis.circle") {
        // The ring is inset half a pixel on each side; the three dots, with a radius of 0.09 of
        // the extent, sit at -0.45r, 0 and +0.45r.
        painter.drawEllipse(square.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        const qreal dot = extent * 0.09;
        for (const int i : {-1, 0, 1})
            painter.drawEllipse(QPointF(c.x() + i * r * 0.45, c.y()), dot, dot);
    } else if (name == u"play.fill") {
        // The triangle is filled and also outlined by the round-joined pen, which rounds its
        // corners.
        painter.setBrush(color);
        QPainterPath triangle;
        triangle.moveTo(c.x() - r * 0.55, c.y() - r * 0.8);
        triangle.lineTo(c.x() + r * 0.8, c.y());
        triangle.lineTo(c.x() - r * 0.55, c.y() + r * 0.8);
        triangle.closeSubpath();
        painter.drawPath(triangle);
    } else if (name == u"pause.fill") {
        // No pen here: the bars, each 0.26 of the extent wide, mirror about the centre, the left
        // one starting at -0.7r and the right one ending at +0.7r.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        const qreal barWidth = extent * 0.26;
        painter.drawRoundedRect(QRectF(c.x() - r * 0.7, c.y() - r * 0.8, barWidth, extent * 0.8), 1, 1);
        painter.drawRoundedRect(QRectF(c.x() + r * 0.7 - barWidth, c.y() - r * 0.8, barWidth, extent * 0.8), 1, 1);
    } else if (name == u"arrow.counterclockwise") {
        const QRectF ring = square.adjusted(extent * 0.1, extent * 0.1, -extent * 0.1, -extent * 0.1);
        // Qt arc angles are in sixteenths of a degree, counted counterclockwise from three
        // o'clock; starting at 100 degrees with a span of -300 runs clockwise to 160, leaving a 60
        // degree gap between them.
        painter.drawArc(ring, 100 * 16, -300 * 16);
        // The arrow head at the arc's open end, pointing back round.
        const qreal ringR = ring.width() / 2;
        // The tip lies at the arc's 100 degree start; the sine is subtracted because screen y
        // grows downward while the angles turn counterclockwise.
        const QPointF tip(c.x() + ringR * std::cos(qDegreesToRadians(100.0)),
                          c.y() - ringR * std::sin(qDegreesToRadians(100.0)));
        painter.drawLine(tip, tip + QPointF(-r * 0.45, -r * 0.2));
        painter.drawLine(tip, tip + QPointF(-r * 0.1, r * 0.45));
    } else if (name == u"timer") {
        // The face is centred 0.15r below the centre, leaving room above it for the stem and its
        // crossbar at c.y() - r.
        const QRectF face(c.x() - r * 0.85, c.y() - r * 0.7, r * 1.7, r * 1.7);
        painter.drawEllipse(face);
        painter.drawLine(QPointF(c.x(), face.top()), QPointF(c.x(), c.y() - r));
        painter.drawLine(QPointF(c.x() - r * 0.25, c.y() - r), QPointF(c.x() + r * 0.25, c.y() - r));
        painter.drawLine(face.center(), face.center() + QPointF(r * 0.35, -r * 0.35));
    } else if (name == u"macwindow.on.rectangle") {
        pen.setWidthF(pixelSize * 0.09);
        painter.setPen(pen);
        // The back window is only outlined; the front one, lower and further right, is filled over
        // it.
        painter.drawRoundedRect(QRectF(c.x() - r, c.y() - r * 0.75, extent * 0.78, extent * 0.6), 1.5, 1.5);
        const QRectF front(c.x() - r * 0.45, c.y() - r * 0.2, extent * 0.72, extent * 0.6);
        painter.setBrush(color);
        painter.drawRoundedRect(front, 1.5, 1.5);
    } else if (name == u"gearshape") {
        pen.setWidthF(pixelSize * 0.1);
        painter.setPen(pen);
        QPainterPath gear;
        constexpr int teeth = 8;
        // Sixteen points, one every 22.5 degrees, alternate between r and 0.72r to give eight
        // teeth; the hub is a circle of 0.3r.
        for (int i = 0; i < teeth * 2; ++i) {
            const qreal angle = qDegreesToRadians(i * 180.0 / teeth);
            const qreal radius = (i % 2 == 0) ? r : r * 0.72;
            const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
            if (i == 0)
                gear.moveTo(p);
            else
                gear.lineTo(p);
        }
        gear.closeSubpath();
        painter.drawPath(gear);
        painter.drawEllipse(c, r * 0.3, r * 0.3);
    } else if (name == u"arrow.down.circle") {
        painter.drawEllipse(square.adjusted(0.5, 0.5, -0.5, -0.5));
        // The shaft and both head strokes meet at c.y() + 0.45r.
        painter.drawLine(QPointF(c.x(), c.y() - r * 0.5), QPointF(c.x(), c.y() + r * 0.45));
        painter.drawLine(QPointF(c.x() - r * 0.35, c.y() + r * 0.1), QPointF(c.x(), c.y() + r * 0.45));
        painter.drawLine(QPointF(c.x() + r * 0.35, c.y() + r * 0.1), QPointF(c.x(), c.y() + r * 0.45));
    } else if (name == u"power") {
        const QRectF ring = square.adjusted(extent * 0.08, extent * 0.12, -extent * 0.08, -extent * 0.04);
        // Starts at 120 degrees and turns 300 counterclockwise to 60, so the gap is centred at the
        // top, where the line from near the top down to just above the centre passes through.
        painter.drawArc(ring, 120 * 16, 300 * 16);
        painter.drawLine(QPointF(c.x(), c.y() - r * 0.95), QPointF(c.x(), c.y() - r * 0.05));
    }
    painter.restore();
}
