// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/views/DotGlyphView.h"

#include "DotMatrixKit/paint/DotGlyphPainter.h"

#include <QPainter>

// The inputs are moved in and kept as they are; nothing is drawn until Qt sends the first
// paintEvent.
DotGlyphView::DotGlyphView(DotGlyphInputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
}

void DotGlyphView::setInputs(DotGlyphInputs inputs)
{
    m_inputs = std::move(inputs);
    // Only schedules a repaint, so several changes before the next paint are drawn once.
    update();
}

void DotGlyphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Draws into the widget's whole current size, so the glyph follows every resize with no size
    // kept here.
    DotGlyphPainter::paint(painter, size(), m_inputs);
}
