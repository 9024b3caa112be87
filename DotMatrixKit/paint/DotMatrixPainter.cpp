// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/paint/DotMatrixPainter.h"

#include "DotMatrixKit/DotGridLayout.h"
#include "DotMatrixKit/DotMatrixRules.h"
#include "DotMatrixKit/PhaseStrip.h"
#include "DotMatrixKit/paint/DotBatches.h"
#include "DotMatrixKit/paint/GaussianBlur.h"
#include "DotMatrixKit/paint/OffscreenImage.h"
#include "DotMatrixKit/paint/PaintLayer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The glow is drawn at half of each dot's own opacity.
constexpr qreal glowOpacity = 0.5;
// Used for unlit cells when showDimmedOffCells is set.
constexpr qreal dimmedOffCellOpacity = 0.06;

// The colour of each dot: a palette entry by the cell's place in its glyph,
// or the base colour when there is no palette.
class DotColoring {
public:
    explicit DotColoring(const DotMatrixInputs& inputs)
    {
        // Check mark mode ignores both the phase tint and the palette: every dot takes the theme's
        // dot colour.
        if (DotMatrixRules::isCheckmarkMode(inputs)) {
            m_base = inputs.theme.dotColor;
            return;
        }
        m_base = inputs.phaseTintColor.value_or(inputs.theme.dotColor);
        // This keeps a pointer into inputs, so a DotColoring must not outlive the inputs it was
        // built from.
        m_palette = &inputs.dotColorPalette;
    }

    const QColor& colorOf(const DotPosition& dot) const
    {
        if (!m_palette || m_palette->empty())
            return m_base;
        // paletteSlot takes an int count, so the size is capped at INT_MAX before the cast to keep
        // it from wrapping.
        const int count = static_cast<int>(std::min<std::size_t>(m_palette->size(), INT_MAX));
        return (*m_palette)[static_cast<std::size_t>(DotGridLayout::paletteSlot(dot.row, dot.col, count))];
    }

private:
    QColor m_base;
    const std::vector<QColor>* m_palette = nullptr;
};

QRectF dotRect(const DotPosition& dot)
{
    // Positions hold dot centres, so the rect is the square of side size around the centre.
    return {dot.x - dot.size / 2, dot.y - dot.size / 2, dot.size, dot.size};
}

qreal dotOpacity(const DotPosition& dot, const DotMatrixInputs& inputs, const DotMatrixState& state)
{
    // Lit colon dots follow the state's colon opacity; every other lit dot is fully opaque.
    if (dot.isActive)
        return dot.isColonDot ? state.colonOpacity : 1.0;
    // An opacity of 0 makes both the glow pass and the dot pass skip the dot.
    return inputs.showDimmedOffCells ? dimmedOffCellOpacity : 0.0;
}

void paintBackground(QPainter& painter, const QRectF& canvas, const DotMatrixInputs& inputs)
{
    if (!inputs.drawsOwnBackground)
        return;
    // A negative radius is treated as 0, which gives square corners.
    const qreal radius = std::max<qreal>(inputs.backgroundCornerRadius, 0);
    QPainterPath path;
    path.addRoundedRect(canvas, radius, radius);
    painter.fillPath(path, inputs.theme.backgroundColor);
}

// The lit dots again at half strength, blurred into a halo under the dots.
void paintGlow(QPainter& painter, const QRectF& canvas, const std::vector<DotPosition>& dots,
               const DotColoring& coloring, const DotMatrixInputs& inputs, const DotMatrixState& state)
{
    if (!inputs.glowRadius)
        return;
    // NaN or infinite radii become 0, and gaussianBlur leaves the layer unblurred for a
    // non-positive sigma.
    const qreal radius = std::isfinite(*inputs.glowRadius) ? std::max<qreal>(*inputs.glowRadius, 0) : 0;

    DotBatches glow;
    for (const auto& dot : dots) {
        const qreal opacity = dotOpacity(dot, inputs, state);
        // Only lit dots glow; dimmed off cells are left out even when they have some opacity.
        if (dot.isActive && opacity > 0)
            glow.add(dotmatrix::withOpacity(coloring.colorOf(dot), opacity * glowOpacity), dotRect(dot),
                     inputs.style.dotShape());
    }
    if (glow.isEmpty())
        return;

    // Room around the canvas so the blur spreads into transparency, not back in.
    const qreal margin = std::min(3 * radius, std::max(canvas.width(), canvas.height()));
    // The layer covers the canvas plus the margin. Example: radius 4 gives a margin of 12, capped
    // at the canvas's longer side.
    PaintLayer layer(painter, canvas.adjusted(-margin, -margin, margin, margin));
    // If the layer cannot be made, the glow is dropped and only the dots get painted.
    if (!layer.isValid())
        return;
    glow.fill(layer.painter());
    // The blur works in device pixels, so the radius in points is multiplied by the layer's pixel
    // scale.
    dotmatrix::gaussianBlur(layer.pixels(), radius * layer.pixelScale());
    layer.drawOnto(painter);
}

void paintDots(QPainter& painter, const std::vector<DotPosition>& dots, const DotColoring& coloring,
               const DotMatrixInputs& inputs, const DotMatrixState& state)
{
    DotBatches batches;
    for (const auto& dot : dots) {
        const qreal opacity = dotOpacity(dot, inputs, state);
        if (opacity > 0)
            batches.add(dotmatrix::withOpacity(coloring.colorOf(dot), opacity), dotRect(dot), inputs.style.dotShape());
    }
    // One fill per distinct colour.
    batches.fill(painter);
}

void paintPhaseStrip(QPainter& painter, const QSizeF& grid, const DotMatrixInputs& inputs)
{
    // The segments are placed against the full layout size, so they land in the bottom padding of
    // the grid.
    for (const auto& segment : dotmatrix::phaseStripSegments(inputs.phaseIndicators, inputs.style, grid)) {
        QPainterPath path;
        path.addRoundedRect(segment.rect, phaseSegmentCornerRadius, phaseSegmentCornerRadius);
        painter.fillPath(path, dotmatrix::withOpacity(segment.color, segment.opacity));
    }
}

void paintScene(QPainter& painter, const DotMatrixRules::Layout& layout, const DotMatrixInputs& inputs,
                const DotMatrixState& state)
{
    const QRectF canvas(QPointF(0, 0), layout.size);
    const DotColoring coloring(inputs);
    // Each step paints over the one before it: background, then glow, then dots, then the phase
    // strip.
    paintBackground(painter, canvas, inputs);
    paintGlow(painter, canvas, layout.positions, coloring, inputs, state);
    paintDots(painter, layout.positions, coloring, inputs, state);
    paintPhaseStrip(painter, layout.size, inputs);
}

} // namespace

void DotMatrixPainter::paint(QPainter& painter, const DotMatrixInputs& inputs, const DotMatrixState& state)
{
    // The layout is computed once and used for both the clip and the scene.
    const auto layout = DotMatrixRules::layout(inputs);
    const QRectF canvas(QPointF(0, 0), layout.size);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // IntersectClip keeps any clip the caller already set.
    painter.setClipRect(canvas, Qt::IntersectClip);
    if (state.displayOpacity < 1.0) {
        // Faded as one picture, so the glow does not show through the dots.
        PaintLayer display(painter, canvas);
        if (display.isValid()) {
            paintScene(display.painter(), layout, inputs, state);
            // A negative display opacity is treated as 0.
            display.drawOnto(painter, std::max<qreal>(state.displayOpacity, 0));
        }
    } else {
        paintScene(painter, layout, inputs, state);
    }
    painter.restore();
}

QImage DotMatrixPainter::renderImage(const DotMatrixInputs& inputs, const DotMatrixState& state, qreal devicePixelRatio)
{
    // The image takes its size from the same layout that paint() computes.
    return dotmatrix::offscreenImage(DotMatrixRules::layout(inputs).size, devicePixelRatio,
                                     [&](QPainter& painter) { paint(painter, inputs, state); });
}
