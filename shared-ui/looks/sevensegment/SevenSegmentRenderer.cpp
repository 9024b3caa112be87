// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/sevensegment/SevenSegmentRenderer.h"

#include "shared-ui/looks/DisplayLayers.h"
#include "shared-ui/looks/DisplayLookSettings.h"
#include "shared-ui/looks/DisplayTiming.h"
#include "shared-ui/looks/SpriteCache.h"
#include "shared-ui/looks/sevensegment/SevenSegmentGeometry.h"

#include "DotMatrixKit/paint/ColorBatches.h"
#include "DotMatrixKit/paint/DotBatches.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace SevenSegment;

namespace {

// Unlit segments are drawn faintly, only in the sharp pass and always in the single lit colour,
// never the palette.
constexpr qreal unlitOpacity = 0.06;
constexpr qreal glowOpacity = 0.5;
// Fallback text is scaled so the 64-pixel layout height fills 90 % of a digit's height.
constexpr qreal textHeightRatio = 0.9;
// Text is laid out at a fixed size and scaled, so its shape does not depend
// on the painter's resolution.
constexpr int textLayoutPixels = 64;

using DisplayLayers::Pass;

// A null palette means every lit shape uses lit.
struct SegmentColors {
    QColor lit; // the phase tint, else the scheme's dot colour
    QColor dot; // the scheme's dot colour, for the check mark and text
    const MulticolorPalette* palette = nullptr;

    // With a palette, each segment or colon dot takes the palette colour at its slot index.
    QColor slotColor(int slot) const { return palette ? palette->color(slot) : lit; }
};

// Lit segments go into both passes; the glow pass skips unlit ones entirely. ColorBatches groups
// polygons by colour so each colour is filled once.
void addDigit(ColorBatches& batches, Pass pass, const PlacedCharacter& character, const Metrics& metrics,
              const SegmentColors& colors)
{
    const std::uint8_t lit = litSegments(character.digit);
    for (const Segment segment : allSegments) {
        QColor color;
        if (isLit(lit, segment))
            color = dotmatrix::withOpacity(colors.slotColor(slot(segment)), pass == Pass::Sharp ? 1.0 : glowOpacity);
        else if (pass == Pass::Sharp)
            color = dotmatrix::withOpacity(colors.lit, unlitOpacity);
        else
            continue;
        batches.pathFor(color).addPolygon(segmentPolygon(segment, character.x, metrics.digitHeight, metrics.thickness));
    }
}

void addColon(ColorBatches& batches, Pass pass, const PlacedCharacter& character, const Metrics& metrics,
              const SegmentColors& colors, qreal colonOpacity)
{
    // An opacity of zero, below zero or NaN draws nothing, which is how a faded-out colon
    // vanishes.
    const qreal opacity = pass == Pass::Sharp ? colonOpacity : colonOpacity * glowOpacity;
    if (!(opacity > 0))
        return;
    const auto dots = colonDots(character.x, metrics.digitHeight, metrics.thickness);
    const qreal radius = colonDotCornerRadius(metrics.thickness);
    // The upper dot takes palette slot 0 and the lower one slot 1.
    for (int i = 0; i < 2; ++i)
        batches.pathFor(dotmatrix::withOpacity(colors.slotColor(i), opacity))
            .addRoundedRect(dots[static_cast<std::size_t>(i)], radius, radius);
}

void addCheckmark(ColorBatches& batches, Pass pass, const PlacedCharacter& character, const Metrics& metrics,
                  const SegmentColors& colors)
{
    // The check mark always uses the scheme's dot colour, ignoring the tint and palette. Both
    // strokes share one path.
    QPainterPath& path = batches.pathFor(dotmatrix::withOpacity(colors.dot, pass == Pass::Sharp ? 1.0 : glowOpacity));
    for (const QPolygonF& stroke : checkmarkStrokes(character.x, metrics.digitHeight, metrics.thickness))
        path.addPolygon(stroke);
}

// Anything the segments cannot show is written in bold text, upright unless
// it is some kind of numeral.
void drawText(QPainter& painter, const PlacedCharacter& character, const Metrics& metrics, const QColor& color,
              const QTransform& upright)
{
    QFont font;
    font.setBold(true);
    font.setPixelSize(textLayoutPixels);
    const QFontMetricsF fontMetrics(font);
    const QString text = character.text.toString();
    // For example, a digit height of 18 gives a factor of 0.9 × 18 / 64 = 0.253125. The width and
    // height clamps below only change where the text is centred, not how large it is drawn.
    const qreal factor = textHeightRatio * metrics.digitHeight / textLayoutPixels;
    const qreal width = std::min(fontMetrics.horizontalAdvance(text) * factor, 2 * metrics.digitWidth());
    const qreal height = std::min(fontMetrics.height() * factor, metrics.digitHeight);

    QPainterPath path;
    path.addText(0, fontMetrics.ascent(), font, text);
    QTransform place;
    place.translate(character.x + (metrics.digitWidth() - width) / 2, (metrics.digitHeight - height) / 2);
    place.scale(factor, factor);

    painter.save();
    // upright is the transform from before the lean was applied, so non-numerals are drawn without
    // the shear.
    if (!character.text.front().isNumber())
        painter.setTransform(upright);
    painter.fillPath(place.map(path), color);
    painter.restore();
}

// One character's bars, colon or check mark in one pass, leaning with the canvas.
void drawShapes(QPainter& painter, Pass pass, const PlacedCharacter& character, const Metrics& metrics,
                const SegmentColors& colors, qreal colonOpacity)
{
    painter.save();
    // The lean is prepended so it applies in the stamp's own coordinates.
    painter.setTransform(metrics.canvasTransform() * painter.transform());
    ColorBatches batches;
    switch (character.kind) {
    case CharacterKind::Colon:
        addColon(batches, pass, character, metrics, colors, colonOpacity);
        break;
    case CharacterKind::Digit:
        addDigit(batches, pass, character, metrics, colors);
        break;
    case CharacterKind::Checkmark:
        addCheckmark(batches, pass, character, metrics, colors);
        break;
    case CharacterKind::Other:
        break;
    }
    batches.fill(painter);
    painter.restore();
}

// Everything that decides how a character's picture looks in one pass; its
// place on the display is the stamp's business.
QByteArray pieceKey(Pass pass, const PlacedCharacter& character, const Metrics& metrics, const SegmentColors& colors,
                    qreal colonOpacity)
{
    // The key holds no x position, so identical characters anywhere in the text share one sprite.
    // Palette colours are added only for the slots the character uses: 2 for a colon, every
    // segment otherwise. colonOpacity is keyed only for colons, so digit sprites survive the
    // colon's pulsing.
    SpriteKey key("sevenSegment");
    key.add(pass == Pass::Glow).add(static_cast<int>(character.kind)).add(character.digit);
    key.add(metrics.digitHeight).add(metrics.thickness).add(metrics.glowMargin);
    key.addColor(colors.lit).addColor(colors.dot);
    const int slotCount = character.kind == CharacterKind::Colon ? 2 : static_cast<int>(allSegments.size());
    if (colors.palette) {
        for (int index = 0; index < slotCount; ++index)
            key.addColor(colors.palette->color(index));
    }
    if (character.kind == CharacterKind::Colon)
        key.add(colonOpacity);
    return key.bytes();
}

// The room a character's shapes take on the canvas, leaning included, with
// a little over for antialiasing.
QRectF pieceBounds(const PlacedCharacter& character, const Metrics& metrics)
{
    const qreal t = metrics.thickness;
    // The box grows by one thickness on every side before being sheared. mapRect then returns the
    // axis-aligned bounds of the leaning shape.
    const QRectF box(character.x - t, -t, metrics.digitWidth() + 2 * t, metrics.digitHeight + 2 * t);
    return metrics.canvasTransform().mapRect(box);
}

void stampPass(QPainter& painter, SpriteCache& sprites, Pass pass, const std::vector<PlacedCharacter>& characters,
               const Metrics& metrics, const SegmentColors& colors, qreal colonOpacity)
{
    const bool glow = pass == Pass::Glow;
    for (const auto& character : characters) {
        // Other characters are drawn as text by drawTexts, in the sharp pass only, so they get no
        // glow.
        if (character.kind == CharacterKind::Other)
            continue;
        // The glow of an invisible colon is not stamped at all. In the sharp pass the colon is
        // still stamped, and addColon leaves it empty.
        if (glow && character.kind == CharacterKind::Colon && !(colonOpacity > 0))
            continue;
        const auto draw = [&](QPainter& piece) { drawShapes(piece, pass, character, metrics, colors, colonOpacity); };
        // Blur is linear, so the glows of single characters add up to the
        // glow of the whole text.
        sprites.stamp(painter, pieceBounds(character, metrics),
                      pieceKey(pass, character, metrics, colors, colonOpacity), draw,
                      glow ? std::optional(metrics.blurRadius) : std::nullopt);
    }
}

void drawTexts(QPainter& painter, const std::vector<PlacedCharacter>& characters, const Metrics& metrics,
               const SegmentColors& colors)
{
    painter.save();
    // Saved before the lean so drawText can return to it for non-numerals.
    const QTransform upright = painter.transform();
    painter.setTransform(metrics.canvasTransform() * upright);
    for (const auto& character : characters) {
        if (character.kind == CharacterKind::Other)
            drawText(painter, character, metrics, colors.dot, upright);
    }
    painter.restore();
}

Metrics metricsOf(const DisplayFrame& frame)
{
    return Metrics::of(frame.scale, frame.style.segmentThickness, frame.style.bloomEnabled);
}

} // namespace

QSizeF SevenSegmentRenderer::naturalSize(const DisplayFrame& frame) const
{
    return metricsOf(frame).naturalSize(frame.text());
}

void SevenSegmentRenderer::advance(DisplayLookState& state, const DisplayFrame& frame, platform::Date now) const
{
    // The colon's fade comes from the colon mode, the frame's time and now.
    state.colonOpacity = DisplayTiming::colonOpacity(frame.style.colonMode, frame.time, now);
    // A blinking display shows for one whole second and vanishes for the next.
    state.displayOpacity = frame.blinkDisplay && DisplayTiming::isOddSecond(now) ? 0.0 : 1.0;
}

void SevenSegmentRenderer::paint(QPainter& painter, const DisplayFrame& frame, const DisplayLookState& state) const
{
    const QString text = frame.text();
    const Metrics metrics = metricsOf(frame);
    const auto characters = placeCharacters(text, metrics);
    const QColor dot = frame.color.dotColor();
    // A phase tint overrides the scheme colour for lit shapes. Which palette, if any, applies is
    // left to paletteInUse.
    const SegmentColors colors{m_phaseTintColor.value_or(dot), dot,
                               sharedui::paletteInUse(m_phaseTintColor, m_palette)};

    DisplayLayers::paintPaddedCanvas(
        painter, metrics.naturalSize(text), QPointF(metrics.horizontalPadding(), metrics.verticalPadding()),
        metrics.frameSize(text), frame.style.bloomEnabled, state.displayOpacity, [&](QPainter& target, Pass pass) {
            stampPass(target, state.sprites, pass, characters, metrics, colors, state.colonOpacity);
            // Text is drawn after the stamps, so it lies over any segment shapes.
            if (pass == Pass::Sharp)
                drawTexts(target, characters, metrics, colors);
        });
}

// Only a pulsing colon or a blinking display change with time, and both change on whole seconds.
// nullopt means nothing needs a timed repaint.
std::optional<platform::Date> SevenSegmentRenderer::nextLookChange(const DisplayFrame& frame, const DisplayLookState&,
                                                                   platform::Date now) const
{
    if (frame.style.colonMode != ColonMode::Pulsing && !frame.blinkDisplay)
        return std::nullopt;
    return DisplayTiming::nextWholeSecond(now);
}
