// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/PhaseStrip.h"

#include <algorithm>

namespace dotmatrix {

qreal phaseOpacity(PhaseIndicator::State state)
{
    switch (state) {
    case PhaseIndicator::State::Future:
        return 0.15;
    case PhaseIndicator::State::Active:
        return 1.0;
    case PhaseIndicator::State::Completed:
        return 0.4;
    }
    // Reached only by a value outside the enumerators, which then shows fully.
    return 1.0;
}

std::vector<PhaseSegment> phaseStripSegments(const std::vector<PhaseIndicator>& indicators, const DotStyle& style,
                                             const QSizeF& gridSize)
{
    std::vector<PhaseSegment> segments;
    if (indicators.empty())
        return segments;

    const auto count = static_cast<qreal>(indicators.size());
    const qreal inset = style.effectiveDotSize();
    // The height follows the grid padding but never drops below 3 points.
    const qreal height = std::max(style.gridPadding() * 0.6, 3.0);
    const qreal available = gridSize.width() - 2 * inset;
    const qreal gap = std::max(available * 0.03, 1.0);
    // Example: grid width 100, dot 3.5 and three indicators give available 93, gap max(2.79, 1) =
    // 2.79 and width (93 − 5.58) / 3 = 29.14.
    const qreal width = (available - gap * (count - 1)) / count;
    // Segments of no width would be drawn inside out, over each other.
    if (!(width > 0))
        return segments;

    segments.reserve(indicators.size());
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        // Each left edge steps one width plus one gap from the inset, and the top puts the strip
        // flush with the grid's bottom edge.
        const qreal left = inset + (gap + width) * static_cast<qreal>(i);
        segments.push_back({QRectF(left, gridSize.height() - height, width, height), indicators[i].color,
                            phaseOpacity(indicators[i].state)});
    }
    return segments;
}

} // namespace dotmatrix
