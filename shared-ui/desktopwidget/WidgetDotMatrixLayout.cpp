// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/desktopwidget/WidgetDotMatrixLayout.h"

#include "DotMatrixKit/DigitScaling.h"
#include "DotMatrixKit/DotGridLayout.h"
#include "DotMatrixKit/TimeFormatter.h"
#include "DotMatrixKit/paint/DotBatches.h"

#include <algorithm>
#include <climits>

namespace {

QString displayText(const WidgetDotMatrixInputs& inputs)
{
    // An override replaces the formatted text entirely; timeFormat, showLeadingZero and
    // referenceTime then go unused.
    if (inputs.displayOverride)
        return *inputs.displayOverride;
    return TimeFormatter::format(inputs.time, inputs.timeFormat, inputs.showLeadingZero, inputs.referenceTime);
}

QColor baseColor(const WidgetDotMatrixInputs& inputs, const DotPosition& dot)
{
    // Tinted mode draws every dot white, whatever the palette or theme.
    if (inputs.isTintedMode)
        return Qt::white;
    const auto& palette = inputs.dotColorPalette;
    if (!palette || palette->empty())
        return inputs.theme.dotColor;
    // The palette size is clamped to int for paletteSlot, and the slot it returns indexes the
    // palette directly.
    const int count = static_cast<int>(std::min<std::size_t>(palette->size(), INT_MAX));
    return (*palette)[static_cast<std::size_t>(DotGridLayout::paletteSlot(dot.row, dot.col, count))];
}

QColor dotColor(const WidgetDotMatrixInputs& inputs, const DotPosition& dot, bool textHasColon)
{
    const QColor base = baseColor(inputs, dot);
    if (!dot.isColonDot)
        return base;
    // Only colon dots reach this switch. Pulsing holds a fixed dimming, and Contextual hides them
    // when the text has no colon.
    switch (inputs.colonMode) {
    case ColonMode::Always:
        return base;
    case ColonMode::Pulsing:
        return dotmatrix::withOpacity(base, widgetPulsingColonOpacity);
    case ColonMode::Contextual:
        return textHasColon ? base : dotmatrix::withOpacity(base, 0);
    }
    // Reached only by a value outside ColonMode.
    return base;
}

std::vector<PhaseSegment> phaseRow(const std::vector<WidgetPhaseIndicator>& indicators, const DotStyle& style,
                                   const QSizeF& grid, qreal top, qreal height)
{
    std::vector<PhaseSegment> segments;
    const auto count = static_cast<qreal>(indicators.size());
    const qreal available = grid.width() - 2 * style.gridPadding();
    // Example: a grid 100 wide with padding 5 leaves 90 available. Four indicators with a gap of 2
    // each get (90 − 6) / 4 = 21.
    const qreal width = (available - widgetPhaseSegmentGap * (count - 1)) / count;
    // Too many to fit: segments of no width would be drawn inside out.
    if (!(width > 0))
        return segments;
    // The row is centred under the grid.
    const qreal left = (grid.width() - available) / 2;
    segments.reserve(indicators.size());
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        // Each step advances by width plus gap. In the example left is (100 − 90) / 2 = 5, so the
        // segments start at x 5, 28, 51 and 74.
        const qreal x = left + (width + widgetPhaseSegmentGap) * static_cast<qreal>(i);
        segments.push_back({QRectF(x, top, width, height), indicators[i].color, indicators[i].opacity});
    }
    return segments;
}

} // namespace

namespace sharedui {

WidgetDotMatrixLayout layoutWidgetDotMatrix(const WidgetDotMatrixInputs& inputs)
{
    WidgetDotMatrixLayout layout;
    layout.text = displayText(inputs);
    const DotGridLayout grid(inputs.style);
    // Uniform scaling is used for both the size and the positions so that they agree.
    layout.gridSize = grid.totalSize(layout.text, DigitScaling::uniform());
    layout.size = layout.gridSize;
    // A transparent background is skipped when painted, which leaves only the dots in tinted mode.
    layout.backgroundColor = inputs.isTintedMode ? QColor(Qt::transparent) : inputs.theme.backgroundColor;
    // A radius of half the effective size turns rounded dots into circles.
    layout.dotCornerRadius = inputs.style.dotShape() == DotShape::Rounded ? inputs.style.effectiveDotSize() / 2 : 0;

    const bool textHasColon = layout.text.contains(u':');
    for (const auto& position : grid.positions(layout.text, DigitScaling::uniform())) {
        if (!position.isActive)
            continue;
        // Hidden colon dots are dropped here, so they take no id.
        if (position.isColonDot && inputs.colonMode == ColonMode::Contextual && !textHasColon)
            continue;
        // The id is the dot's index in `dots`, counting only drawn dots.
        layout.dots.push_back(
            {static_cast<int>(layout.dots.size()), position, dotColor(inputs, position, textHasColon)});
    }

    if (inputs.phaseIndicators && !inputs.phaseIndicators->empty()) {
        const DotStyle& style = inputs.style;
        // The row is 0.4 of the weighted dot size, but never thinner than 2.
        const qreal height = std::max(style.dotSize() * dotmatrix::scaleFactor(style.weight()) * 0.4, 2.0);
        const qreal top = layout.gridSize.height() + widgetPhaseRowSpacing;
        layout.phaseSegments = phaseRow(*inputs.phaseIndicators, style, layout.gridSize, top, height);
        // Only the height grows; the view stays as wide as the grid.
        layout.size.setHeight(top + height);
    }
    return layout;
}

} // namespace sharedui
