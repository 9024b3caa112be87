// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/sevensegment/SevenSegmentGeometry.h"

#include "DotMatrixKit/TextCharacters.h"

#include <algorithm>
#include <cmath>

namespace SevenSegment {
namespace {

// Digit heights in canvas units, one per display scale and read through Metrics::of. A digit's bar
// thickness and width are taken as fractions of this height.
constexpr PerScale<qreal> digitHeights{13.5, 18, 72};
// Glow room around the text, one value per scale. Metrics::of sets the margin field to zero when
// bloom is off, but it still passes the unzeroed value as the last field.
constexpr PerScale<qreal> glowMargins{3, 4, 14};

// Builds a bitmask with bit slot(segment) set for each listed segment, so listing a segment twice
// changes nothing. Each slot must be below 8, or its bit is lost in the cast to uint8_t.
constexpr std::uint8_t mask(std::initializer_list<Segment> segments)
{
    unsigned bits = 0;
    for (const auto segment : segments)
        bits |= 1u << slot(segment);
    return static_cast<std::uint8_t>(bits);
}

using S = Segment;
// Indexed by digit value. A is the top bar, G the middle bar, D the bottom bar, B and C the right
// columns, F and E the left columns, matching where segmentPolygon draws them.
constexpr std::array<std::uint8_t, 10> digitSegments{
    mask({S::A, S::B, S::C, S::D, S::E, S::F}), // 0
    mask({S::B, S::C}), // 1
    mask({S::A, S::B, S::G, S::E, S::D}), // 2
    mask({S::A, S::B, S::G, S::C, S::D}), // 3
    mask({S::F, S::G, S::B, S::C}), // 4
    mask({S::A, S::F, S::G, S::C, S::D}), // 5
    mask({S::A, S::F, S::G, S::E, S::C, S::D}), // 6
    mask({S::A, S::B, S::C}), // 7
    mask({S::A, S::B, S::C, S::D, S::E, S::F, S::G}), // 8
    mask({S::A, S::B, S::C, S::D, S::F, S::G}), // 9
};

// Bar thickness as a fraction of digit height; for example Regular at height 18 gives 18 × 0.12 =
// 2.16. The final return covers enum values outside the switch.
qreal thicknessRatio(SegmentThickness thickness)
{
    switch (thickness) {
    case SegmentThickness::Thin:
        return 0.08;
    case SegmentThickness::Regular:
        return 0.12;
    case SegmentThickness::Thick:
        return 0.16;
    }
    return 0.12;
}

const QString checkmark = QStringLiteral("\u2713");

// Sorts one user-perceived character into a kind. Only a single ASCII 0–9 code unit counts as a
// digit, so other numerals come back as Other. digit is written only for Digit, which is why
// callers must initialise it.
CharacterKind kindOf(QStringView character, int& digit)
{
    if (character == u":")
        return CharacterKind::Colon;
    if (character == checkmark)
        return CharacterKind::Checkmark;
    if (character.size() == 1 && character.front() >= u'0' && character.front() <= u'9') {
        digit = character.front().unicode() - u'0';
        return CharacterKind::Digit;
    }
    return CharacterKind::Other;
}

} // namespace

// Out-of-range digits return an empty mask, so every segment is drawn unlit rather than read past
// the table.
std::uint8_t litSegments(int digit)
{
    if (digit < 0 || digit >= static_cast<int>(digitSegments.size()))
        return 0;
    return digitSegments[static_cast<std::size_t>(digit)];
}

Metrics Metrics::of(DisplayScale scale, SegmentThickness thickness, bool bloomEnabled)
{
    const qreal height = digitHeights[scale];
    const qreal glow = glowMargins[scale];
    return {height, height * thicknessRatio(thickness), bloomEnabled ? glow : 0, glow};
}

// The width is the lean (slant × height), plus 0.24h per colon, plus 0.6h per other character,
// plus a 0.18h gap between each pair of non-colon characters. With "12:34" at h = 18 that is
// slant·18 + 43.2 + 4.32 + 9.72. Empty text keeps its full height.
QSizeF Metrics::contentSize(QStringView text) const
{
    const qreal height = digitHeight;
    if (text.isEmpty())
        return {0, height};
    qreal width = slant * height;
    int others = 0;
    for (const QStringView character : dotmatrix::splitCharacters(text)) {
        if (character == u":") {
            width += 0.24 * height;
        } else {
            width += 0.6 * height;
            ++others;
        }
    }
    if (others >= 2)
        width += 0.18 * height * (others - 1);
    return {width, height};
}

QSizeF Metrics::frameSize(QStringView text) const
{
    return contentSize(text) + QSizeF(2 * glowMargin, 2 * glowMargin);
}

// The outer padding only makes up what the glow margin lacks toward one bar thickness. With bloom
// off the margin is 0, so the padding is the whole thickness.
qreal Metrics::horizontalPadding() const
{
    return std::max<qreal>(0, thickness - glowMargin);
}

qreal Metrics::verticalPadding() const
{
    return std::max<qreal>(0, thickness / 2 - glowMargin);
}

QSizeF Metrics::naturalSize(QStringView text) const
{
    return frameSize(text) + QSizeF(2 * horizontalPadding(), 2 * verticalPadding());
}

// Shears x by −slant·y and shifts it by slant·H. A point at the top (y = 0) moves right by slant·H
// and one at the bottom does not move, so the digits lean right. Both axes are then offset by the
// glow margin.
QTransform Metrics::canvasTransform() const
{
    return QTransform(1, 0, -slant, 1, slant * digitHeight + glowMargin, glowMargin);
}

// x positions are in unleaned canvas units starting at 0. Only colons take the colon advance;
// check marks and unknown characters take a digit advance.
std::vector<PlacedCharacter> placeCharacters(QStringView text, const Metrics& metrics)
{
    std::vector<PlacedCharacter> placed;
    qreal x = 0;
    for (const QStringView character : dotmatrix::splitCharacters(text)) {
        int digit = 0;
        const CharacterKind kind = kindOf(character, digit);
        placed.push_back({character, kind, digit, x});
        x += kind == CharacterKind::Colon ? metrics.colonAdvance() : metrics.digitAdvance();
    }
    return placed;
}

// W is the digit width (0.6H), h is half a bar, and q is a small gap that keeps each column's top
// tip clear of the bar above it. Bars run from 11 % to 89 % of W.
QPolygonF segmentPolygon(Segment segment, qreal x, qreal digitHeight, qreal thickness)
{
    const qreal H = digitHeight;
    const qreal t = thickness;
    const qreal W = 0.6 * H;
    const qreal h = t / 2;
    const qreal q = 0.08 * t;
    const qreal xL = x + 0.11 * W;
    const qreal xR = x + 0.89 * W;
    const qreal cl = x + h;
    const qreal cr = x + W - h;
    const qreal mid = H / 2;

    // A horizontal bar centred on y, pointed at both ends.
    const auto bar = [&](qreal y) {
        // A six-point hexagon t tall whose ends come to points at xL and xR.
        return QPolygonF({{xL, y}, {xL + h, y - h}, {xR - h, y - h}, {xR, y}, {xR - h, y + h}, {xL + h, y + h}});
    };
    // A column from top to bottom, its left edge at left, pointed at both ends.
    const auto column = [&](qreal left, qreal centre, qreal top, qreal bottom) {
        // A hexagon t wide whose top and bottom come to points at centre, so column tips meet the
        // pointed bar ends.
        return QPolygonF({{centre, top},
                          {left + t, top + h},
                          {left + t, bottom - h},
                          {centre, bottom},
                          {left, bottom - h},
                          {left, top + h}});
    };

    // Worked example with H = 18 and t = 2.16: W = 10.8 and h = 1.08, so bar A lies at y = 1.08
    // and runs from x + 1.188 to x + 9.612.
    switch (segment) {
    case Segment::A:
        return bar(h);
    case Segment::G:
        return bar(mid);
    case Segment::D:
        return bar(H - h);
    case Segment::B:
        return column(x + W - t, cr, h + q, mid);
    case Segment::F:
        return column(x, cl, h + q, mid);
    case Segment::C:
        return column(x + W - t, cr, mid + q, H - h);
    case Segment::E:
        return column(x, cl, mid + q, H - h);
    }
    return {};
}

// Two t×t squares centred on 0.2W across, at one third and two thirds of the height.
std::array<QRectF, 2> colonDots(qreal x, qreal digitHeight, qreal thickness)
{
    const qreal W = 0.6 * digitHeight;
    const qreal h = thickness / 2;
    const qreal left = x + 0.2 * W - h;
    return {QRectF(left, digitHeight / 3 - h, thickness, thickness),
            QRectF(left, 2 * digitHeight / 3 - h, thickness, thickness)};
}

qreal colonDotCornerRadius(qreal thickness)
{
    return 0.15 * thickness;
}

// Builds a hexagon from a to b that is width wide with pointed ends. The taper e is capped at half
// the length so a short stroke's ends cannot cross. The !(length > 0) test also rejects NaN,
// returning an empty polygon.
QPolygonF taperedStroke(QPointF a, QPointF b, qreal width)
{
    const QPointF delta = b - a;
    const qreal length = std::hypot(delta.x(), delta.y());
    if (!(length > 0))
        return {};
    const QPointF u = delta / length;
    const QPointF n(-u.y(), u.x());
    const qreal h = width / 2;
    const qreal e = std::min(length / 2, h);
    return QPolygonF({a, a + e * u + h * n, b - e * u + h * n, b, b - e * u - h * n, a + e * u - h * n});
}

// Two strokes share the corner p2: a short one falling from the left, and a long one rising to the
// top right.
std::array<QPolygonF, 2> checkmarkStrokes(qreal x, qreal digitHeight, qreal thickness)
{
    const qreal H = digitHeight;
    const qreal W = 0.6 * H;
    const QPointF p1(x + 0.05 * W, 0.55 * H);
    const QPointF p2(x + 0.38 * W, 0.85 * H);
    const QPointF p3(x + 0.95 * W, 0.10 * H);
    return {taperedStroke(p1, p2, thickness), taperedStroke(p2, p3, thickness)};
}

} // namespace SevenSegment
