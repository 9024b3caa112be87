// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/paint/DotGlyphPainter.h"

#include "DotMatrixKit/DotGlyphGeometry.h"
#include "DotMatrixKit/paint/DotBatches.h"

#include <QPainter>

void DotGlyphPainter::paint(QPainter& painter, const QSizeF& size, const DotGlyphInputs& inputs)
{
    // Every lit dot shares the single input colour, so the glyph is one batch and one fill.
    DotBatches dots;
    for (const auto& rect : dotmatrix::glyphDotRects(inputs.glyph, size))
        dots.add(inputs.color, rect, inputs.shape);

    // save and restore keep the antialiasing hint from staying on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    dots.fill(painter);
    painter.restore();
}
