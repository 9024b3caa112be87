// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/SymbolCatalogue.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace sharedui {
namespace {

// A symbol's square: its centre, side, half side and line.
struct Frame {
    QPointF c;
    qreal extent;
    // Always extent / 2 as built by both frame functions.
    qreal half;
    QPen pen;
};

// The settings controls' symbols fill about three quarters of the font size,
// with a semibold line.
Frame settingsFrame(QPainter& painter, const SymbolPlace& place)
{
    // A pixelSize of 16 gives a 12-pixel square and a 2.24-pixel pen. The pen is set here, so
    // every settings symbol starts with it.
    const qreal extent = place.pixelSize * 0.75;
    Frame frame{place.centre, extent, extent / 2,
                QPen(place.color, place.pixelSize * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)};
    painter.setPen(frame.pen);
    return frame;
}

// The popover's fill nine tenths of it, with a line never under a pixel.
Frame popoverFrame(QPainter& painter, const SymbolPlace& place)
{
    // A pixelSize of 10 gives a 9-pixel square and a 1.1-pixel pen; at 8 the 0.88 computed width
    // is raised to 1.
    const qreal extent = place.pixelSize * 0.9;
    Frame frame{
        place.centre, extent, extent / 2,
        QPen(place.color, std::max<qreal>(1.0, place.pixelSize * 0.11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)};
    painter.setPen(frame.pen);
    return frame;
}

QRectF squareOf(const Frame& frame)
{
    // The top-left corner lies half a side up and left of the centre.
    return {frame.c.x() - frame.half, frame.c.y() - frame.half, frame.extent, frame.extent};
}

void minus(QPainter& painter, const SymbolPlace& place)
{
    const auto [c, extent, half, pen] = settingsFrame(painter, place);
    painter.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
}

void plus(QPainter& painter, const SymbolPlace& place)
{
    const auto [c, extent, half, pen] = settingsFrame(painter, place);
    painter.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
    painter.drawLine(QPointF(c.x(), c.y() - half), QPointF(c.x(), c.y() + half));
}

// Handle, lid, and a can narrowing towards its foot with two ribs.
void trash(QPainter& painter, const SymbolPlace& place)
{
    auto [c, extent, half, pen] = settingsFrame(painter, place);
    // The binding copied the pen, so the thinner width only takes effect once it is set on the
    // painter again.
    pen.setWidthF(place.pixelSize * 0.1);
    painter.setPen(pen);
    const qreal top = c.y() - half;
    // With an extent of 12, the top is 6 above the centre and the lid 3.84 above it. The handle
    // spans 0.6 of the width.
    const qreal lidY = top + extent * 0.18;
    painter.drawLine(QPointF(c.x() - half * 0.3, top), QPointF(c.x() + half * 0.3, top));
    painter.drawLine(QPointF(c.x() - half, lidY), QPointF(c.x() + half, lidY));
    QPainterPath can;
    // The path is left open along the lid, and paintSymbol has set no brush, so only the sides and
    // foot are stroked.
    can.moveTo(c.x() - half * 0.78, lidY);
    can.lineTo(c.x() - half * 0.62, c.y() + half);
    can.lineTo(c.x() + half * 0.62, c.y() + half);
    can.lineTo(c.x() + half * 0.78, lidY);
    painter.drawPath(can);
    const qreal ribTop = lidY + extent * 0.2;
    const qreal ribBottom = c.y() + half - extent * 0.16;
    // Each rib narrows from 0.25 to 0.22 of the half side, following the can's taper.
    painter.drawLine(QPointF(c.x() - half * 0.25, ribTop), QPointF(c.x() - half * 0.22, ribBottom));
    painter.drawLine(QPointF(c.x() + half * 0.25, ribTop), QPointF(c.x() + half * 0.22, ribBottom));
}

// A handle from the top right, a ferrule, and a tip filled in.
void paintbrush(QPainter& painter, const SymbolPlace& place)
{
    const auto [c, extent, half, pen] = settingsFrame(painter, place);
    // The handle ends just past the centre, where the tip's path begins.
    painter.drawLine(QPointF(c.x() + half, c.y() - half), QPointF(c.x() - half * 0.05, c.y() + half * 0.05));
    painter.setBrush(place.color);
    QPainterPath tip;
    tip.moveTo(c.x() - half * 0.05, c.y() + half * 0.05);
    // Two curves run out to the bottom-left corner and back to the start, giving a closed teardrop
    // that is filled and stroked.
    tip.cubicTo(QPointF(c.x() - half * 0.5, c.y() + half * 0.1), QPointF(c.x() - half * 0.5, c.y() + half * 0.6),
                QPointF(c.x() - half, c.y() + half));
    tip.cubicTo(QPointF(c.x() - half * 0.4, c.y() + half), QPointF(c.x() + half * 0.05, c.y() + half * 0.6),
                QPointF(c.x() - half * 0.05, c.y() + half * 0.05));
    painter.drawPath(tip);
}

// Three rails, each with its knob at another place.
void sliders(QPainter& painter, const SymbolPlace& place)
{
    auto [c, extent, half, pen] = settingsFrame(painter, place);
    pen.setWidthF(place.pixelSize * 0.1);
    painter.setPen(pen);
    // The knobs' horizontal offsets as fractions of the half side; the rails sit at -0.75, 0 and
    // +0.75 of it vertically.
    const qreal knobs[] = {0.35, -0.4, 0.1};
    for (int i = 0; i < 3; ++i) {
        const qreal y = c.y() + (i - 1) * half * 0.75;
        painter.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
        painter.setBrush(place.color);
        painter.drawEllipse(QPointF(c.x() + knobs[i] * half, y), half * 0.17, half * 0.17);
        // The brush is cleared after each knob, so no brush is left set when the loop ends.
        painter.setBrush(Qt::NoBrush);
    }
}

void infoCircle(QPainter& painter, const SymbolPlace& place)
{
    auto [c, extent, half, pen] = settingsFrame(painter, place);
    pen.setWidthF(place.pixelSize * 0.1);
    painter.setPen(pen);
    painter.drawEllipse(c, half, half);
    // The stem runs from just above the centre down to half the radius; the dot sits 0.45 above,
    // drawn with no pen so only its fill shows.
    painter.drawLine(QPointF(c.x(), c.y() - half * 0.1), QPointF(c.x(), c.y() + half * 0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(place.color);
    painter.drawEllipse(QPointF(c.x(), c.y() - half * 0.45), half * 0.11, half * 0.11);
}

void checkmark(QPainter& painter, const SymbolPlace& place)
{
    // Here the half side is bound as r, since the popover symbols treat it as a radius.
    auto [c, extent, r, pen] = popoverFrame(painter, place);
    pen.setWidthF(place.pixelSize * 0.16);
    painter.setPen(pen);
    QPainterPath tick;
    tick.moveTo(c.x() - r * 0.75, c.y() + r * 0.05);
    // The tick has a short stroke down to its lowest point, then a long stroke up to the right.
    tick.lineTo(c.x() - r * 0.2, c.y() + r * 0.6);
    tick.lineTo(c.x() + r * 0.8, c.y() - r * 0.6);
    painter.drawPath(tick);
}

void ellipsisCircle(QPainter& painter, const SymbolPlace& place)
{
    const Frame frame = popoverFrame(painter, place);
    const auto& [c, extent, r, pen] = frame;
    // The circle is inset half a pixel on each side, so its diameter is one pixel less than the
    // extent.
    painter.drawEllipse(squareOf(frame).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(place.color);
    // With an extent of 9, each dot has a radius of 0.81 and the dot centres are about 2.0 apart.
    const qreal dot = extent * 0.09;
    for (const int i : {-1, 0, 1})
        painter.drawEllipse(QPointF(c.x() + i * r * 0.45, c.y()), dot, dot);
}

// Stroked as well as filled, so its corners are round.
void playFill(QPainter& painter, const SymbolPlace& place)
{
    const auto [c, extent, r, pen] = popoverFrame(painter, place);
    painter.setBrush(place.color);
    QPainterPath triangle;
    triangle.moveTo(c.x() - r * 0.55, c.y() - r * 0.8);
    triangle.lineTo(c.x() + r * 0.8, c.y());
    triangle.lineTo(c.x() - r * 0.55, c.y() + r * 0.8);
    triangle.closeSubpath();
    // The frame's pen is still set, so the triangle is both filled and stroked with round joins.
    painter.drawPath(triangle);
}

void pauseFill(QPainter& painter, const SymbolPlace& place)
{
    const auto [c, extent, r, pen] = popoverFrame(painter, place);
    painter.setPen(Qt::NoPen);
    painter.setBrush(place.color);
    const qreal barWidth = extent * 0.26;
    // Each bar is 0.26 of the extent wide and 0.8 tall. Starting 0.8 r above the centre, each bar
    // ends 0.8 r below it. The outer edges sit at ±0.7 r, and the corner radius is a fixed pixel.
    painter.drawRoundedRect(QRectF(c.x() - r * 0.7, c.y() - r * 0.8, barWidth, extent * 0.8), 1, 1);
    painter.drawRoundedRect(QRectF(c.x() + r * 0.7 - barWidth, c.y() - r * 0.8, barWidth, extent * 0.8), 1, 1);
}

void arrowCounterclockwise(QPainter& painter, const SymbolPlace& place)
{
    const Frame frame = popoverFrame(painter, place);
    const auto& [c, extent, r, pen] = frame;
    const QRectF ring = squareOf(frame).adjusted(extent * 0.1, extent * 0.1, -extent * 0.1, -extent * 0.1);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The arc starts
    // at 100° and runs 300° clockwise to 160°, leaving a gap at the upper left.
    painter.drawArc(ring, 100 * 16, -300 * 16);
    // The arrow head at the arc's open end, pointing back round.
    const qreal ringR = ring.width() / 2;
    // The sine is subtracted because screen y grows downwards.
    const QPointF tip(c.x() + ringR * std::cos(qDegreesToRadians(100.0)),
                      c.y() - ringR * std::sin(qDegreesToRadians(100.0)));
    // Two strokes from the arc's 100° end form the head: one up and to the left, one down.
    painter.drawLine(tip, tip + QPointF(-r * 0.45, -r * 0.2));
    painter.drawLine(tip, tip + QPointF(-r * 0.1, r * 0.45));
}

// A stopwatch: a face, a stem and its button, and a hand.
void timer(QPainter& painter, const SymbolPlace& place)
{
    const auto [c, extent, r, pen] = popoverFrame(painter, place);
    // The face is 1.7 r across with its top 0.7 r above the centre, so it sits 0.15 r low and
    // leaves room above for the stem and button.
    const QRectF face(c.x() - r * 0.85, c.y() - r * 0.7, r * 1.7, r * 1.7);
    painter.drawEllipse(face);
    // The stem runs from the top of the face up to one half side above the centre; the button is a
    // 0.5 r crossbar there.
    painter.drawLine(QPointF(c.x(), face.top()), QPointF(c.x(), c.y() - r));
    painter.drawLine(QPointF(c.x() - r * 0.25, c.y() - r), QPointF(c.x() + r * 0.25, c.y() - r));
    painter.drawLine(face.center(), face.center() + QPointF(r * 0.35, -r * 0.35));
}

void windowOnRectangle(QPainter& painter, const SymbolPlace& place)
{
    auto [c, extent, r, pen] = popoverFrame(painter, place);
    pen.setWidthF(place.pixelSize * 0.09);
    painter.setPen(pen);
    // The back window is drawn before the brush is set, so it stays an outline. The front one,
    // offset right and down, is filled over it.
    painter.drawRoundedRect(QRectF(c.x() - r, c.y() - r * 0.75, extent * 0.78, extent * 0.6), 1.5, 1.5);
    const QRectF front(c.x() - r * 0.45, c.y() - r * 0.2, extent * 0.72, extent * 0.6);
    painter.setBrush(place.color);
    painter.drawRoundedRect(front, 1.5, 1.5);
}

// An outlined gear of eight pointed teeth around a hub.
void gearshape(QPainter& painter, const SymbolPlace& place)
{
    auto [c, extent, r, pen] = popoverFrame(painter, place);
    pen.setWidthF(place.pixelSize * 0.1);
    painter.setPen(pen);
    QPainterPath gear;
    constexpr int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // There are 16 points, 22.5° apart, alternating between r (the tips) and 0.72 r (the
        // valleys), which gives pointed teeth.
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
    // The hub is a separate outlined circle; no brush is set, so it stays hollow.
    painter.drawEllipse(c, r * 0.3, r * 0.3);
}

// A solid gear of eight flat-topped teeth with a hole, as wide as the size.
void gearshapeFill(QPainter& painter, const SymbolPlace& place)
{
    constexpr int teeth = 8;
    const QPointF centre = place.centre;
    // Unlike the other symbols, this one uses no frame: the outer radius is half the pixel size,
    // so the gear is as wide as pixelSize.
    const qreal outer = place.pixelSize / 2;
    const qreal inner = outer * 0.72;
    QPainterPath path;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        for (const qreal side : {-1.0, 1.0}) {
            // Each tip and valley gets two points at ±0.25 of a 22.5° step, that is ±5.625°, which
            // flattens the tops of the teeth and the floors of the valleys.
            const qreal angle = (i + side * 0.25) * std::numbers::pi / teeth;
            const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
            if (path.elementCount() == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
    }
    path.closeSubpath();
    // The hub circle is part of the same path, so the even-odd rule below cuts it out as a hole.
    path.addEllipse(centre, outer * 0.3, outer * 0.3);
    path.setFillRule(Qt::OddEvenFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(place.color);
    painter.drawPath(path);
}

void arrowDownCircle(QPainter& painter, const SymbolPlace& place)
{
    const Frame frame = popoverFrame(painter, place);
    const auto& [c, extent, r, pen] = frame;
    painter.drawEllipse(squareOf(frame).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.drawLine(QPointF(c.x(), c.y() - r * 0.5), QPointF(c.x(), c.y() + r * 0.45));
    painter.drawLine(QPointF(c.x() - r * 0.35, c.y() + r * 0.1), QPointF(c.x(), c.y() + r * 0.45));
    painter.drawLine(QPointF(c.x() + r * 0.35, c.y() + r * 0.1), QPointF(c.x(), c.y() + r * 0.45));
}

void power(QPainter& painter, const SymbolPlace& place)
{
    const Frame frame = popoverFrame(painter, place);
    const auto& [c, extent, r, pen] = frame;
    // The ring is inset 0.12 at the top and 0.04 at the bottom; it stays square but is shifted
    // slightly down.
    const QRectF ring = squareOf(frame).adjusted(extent * 0.08, extent * 0.12, -extent * 0.08, -extent * 0.04);
    // Runs 300° counter-clockwise from 120° round to 60°, leaving a gap at the top for the
    // vertical bar.
    painter.drawArc(ring, 120 * 16, 300 * 16);
    painter.drawLine(QPointF(c.x(), c.y() - r * 0.95), QPointF(c.x(), c.y() - r * 0.05));
}

// Lookup scans this array in order, so the first entry with a given name wins. Names are compared
// exactly, including case.
constexpr std::array catalogue{
    Symbol{u"minus", minus},
    Symbol{u"plus", plus},
    Symbol{u"trash", trash},
    Symbol{u"paintbrush", paintbrush},
    Symbol{u"slider.horizontal.3", sliders},
    Symbol{u"info.circle", infoCircle},
    Symbol{u"checkmark", checkmark},
    Symbol{u"ellipsis.circle", ellipsisCircle},
    Symbol{u"play.fill", playFill},
    Symbol{u"pause.fill", pauseFill},
    Symbol{u"arrow.counterclockwise", arrowCounterclockwise},
    Symbol{u"timer", timer},
    Symbol{u"macwindow.on.rectangle", windowOnRectangle},
    Symbol{u"gearshape", gearshape},
    Symbol{u"gearshape.fill", gearshapeFill},
    Symbol{u"arrow.down.circle", arrowDownCircle},
    Symbol{u"power", power},
};

// A linear scan over the 17 entries; it returns nullptr for any name not in the catalogue.
const Symbol* find(QStringView name)
{
    for (const Symbol& symbol : catalogue) {
        if (symbol.name == name)
            return &symbol;
    }
    return nullptr;
}

} // namespace

std::span<const Symbol> symbolCatalogue()
{
    // The span views the static array, so it stays valid for the whole program.
    return catalogue;
}

bool hasSymbol(QStringView name)
{
    return find(name) != nullptr;
}

void paintSymbol(QPainter& painter, QStringView name, const QRectF& box, qreal pixelSize, const QColor& color)
{
    const Symbol* symbol = find(name);
    // An unknown name paints nothing and leaves the painter untouched; callers can ask hasSymbol
    // first.
    if (!symbol)
        return;
    // The symbol functions change the pen, the brush and the render hint; save and restore hand
    // the caller's painter state back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // With no brush, outline symbols are not filled by a brush the caller had set.
    painter.setBrush(Qt::NoBrush);
    // Only pixelSize sets the symbol's size; the box contributes just its centre.
    symbol->paint(painter, {box.center(), pixelSize, color});
    painter.restore();
}

} // namespace sharedui
