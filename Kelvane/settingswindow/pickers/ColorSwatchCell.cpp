// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pickers/ColorSwatchCell.h"

#include "Kelvane/settingswindow/pickers/ColorSchemeRules.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/DesignTokens.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The width of the outline drawn on every swatch and of the selection ring.
constexpr qreal hairline = 0.5;
constexpr qreal ringWidth = 2;

} // namespace

void paintSwatchChrome(QPainter& painter, const QRectF& swatch, bool isSelected, const QPalette& palette)
{
    // Saving and restoring keeps the caller's pen and brush untouched; the chrome is drawn over a
    // swatch that is already filled.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Inside the edge, so a swatch of any colour keeps a visible outline.
    const QRectF inner = swatch.adjusted(hairline / 2, hairline / 2, -hairline / 2, -hairline / 2);
    painter.setPen(QPen(sharedui::faded(sharedui::primaryLabelColor(palette), 0.15), hairline));
    painter.drawRoundedRect(inner, CornerRadius::sm - hairline / 2, CornerRadius::sm - hairline / 2);
    if (isSelected) {
        // Centred on the edge, half of it outside the swatch.
        painter.setPen(QPen(palette.color(QPalette::Highlight), ringWidth));
        // With ringWidth 2, one point of the ring lies outside the swatch, in the ringRoom margin.
        painter.drawRoundedRect(swatch, CornerRadius::sm, CornerRadius::sm);
    }
    painter.restore();
}

ColorSwatchCell::ColorSwatchCell(const QColor& fill, const QString& accessibleLabel, QWidget* parent)
    : QAbstractButton(parent)
    , m_fill(fill)
{
    sharedui::installAccessibleTraits();
    setAccessibleName(accessibleLabel);
    setCursor(Qt::PointingHandCursor);
    // The cell is fixed at its size hint, so the grid treats every cell the same.
    setFixedSize(sizeHint());
}

void ColorSwatchCell::setFill(const QColor& fill)
{
    // An unchanged colour skips the repaint; colour steps can reach every cell again and again.
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

void ColorSwatchCell::setSelected(bool selected)
{
    // The flag lives in m_selected, which the shared helper updates; paintEvent reads it to decide
    // whether to draw the ring.
    sharedui::setAccessiblySelected(this, m_selected, selected);
}

QRectF ColorSwatchCell::swatchRect() const
{
    return QRectF(ringRoom, ringRoom, ColorSchemeRules::swatchSide, ColorSchemeRules::swatchSide);
}

QSize ColorSwatchCell::sizeHint() const
{
    // The swatch side plus ringRoom on each side: a swatchSide of 24 with a ringRoom of 2 would
    // give 28 by 28.
    return QSize(ColorSchemeRules::swatchSide + 2 * ringRoom, ColorSchemeRules::swatchSide + 2 * ringRoom);
}

void ColorSwatchCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill is painted first, so the outline and the ring drawn over it stay visible.
    sharedui::paintRoundedRect(painter, swatchRect(), CornerRadius::sm, m_fill);
    paintSwatchChrome(painter, swatchRect(), m_selected, palette());
}
