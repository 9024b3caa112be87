// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/desktopwidget/WidgetDotMatrixView.h"

#include "shared-ui/desktopwidget/WidgetDotMatrixPainter.h"

#include <QPainter>

using WidgetDotMatrixPainter::pixelSize;

WidgetDotMatrixView::WidgetDotMatrixView(WidgetDotMatrixInputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    // A fixed policy keeps the view at its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetDotMatrixView::setInputs(WidgetDotMatrixInputs inputs)
{
    // The new size is compared with the current hint before m_inputs is replaced, because sizeHint
    // reads m_inputs. updateGeometry is called only when the size changes.
    const bool resized = pixelSize(sharedui::layoutWidgetDotMatrix(inputs).size) != sizeHint();
    m_inputs = std::move(inputs);
    if (resized)
        updateGeometry();
    update();
}

QSize WidgetDotMatrixView::sizeHint() const
{
    return pixelSize(sharedui::layoutWidgetDotMatrix(m_inputs).size);
}

void WidgetDotMatrixView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    WidgetDotMatrixPainter::paint(painter, m_inputs);
}
