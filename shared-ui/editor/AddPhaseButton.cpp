// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/editor/AddPhaseButton.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/SymbolCatalogue.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Draws a dashed, rounded button with a plus symbol and its label centred together as one unit.
// setAtMax disables the button and swaps its tooltip once no more phases may be added, and
// hovering darkens the dashed outline. These constants feed both sizeHint and paintEvent, so the
// hint is the content width plus padding on both ends, and its height is the taller of the label
// and the symbol plus padding.
constexpr int verticalPadding = 10;
constexpr int symbolPixelSize = 11;
constexpr int labelPixelSize = 12;
constexpr int symbolTextSpacing = 6;
constexpr qreal cornerRadius = 8;
constexpr qreal outlineWidth = 1;

} // namespace

AddPhaseButton::AddPhaseButton(QWidget* parent)
    : QAbstractButton(parent)
{
    sharedui::installAccessibleTraits();
    setText(u"Add Phase"_s);
    setAccessibleName(text());
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button starts enabled with the add tooltip, so it is usable before any phase count
    // arrives.
    setAtMax(false);
}

void AddPhaseButton::setAtMax(bool atMax)
{
    setEnabled(!atMax);
    setToolTip(atMax ? u"Maximum of 12 phases reached"_s : u"Add another phase"_s);
    update();
}

QFont AddPhaseButton::labelFont() const
{
    return sharedui::pixelFont(font(), labelPixelSize);
}

QSize AddPhaseButton::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    return {symbolPixelSize + symbolTextSpacing + metrics.horizontalAdvance(text()) + 2 * verticalPadding,
            std::max(metrics.height(), symbolPixelSize) + 2 * verticalPadding};
}

void AddPhaseButton::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void AddPhaseButton::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void AddPhaseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(drawnOpacity());
    const auto secondary = sharedui::secondaryLabelColor(palette());

    // A dashed outline along the inside of the edge, 4 on and 4 off.
    QPen dashes(sharedui::faded(secondary, isHovering() ? 0.5 : 0.25), outlineWidth, Qt::CustomDashLine, Qt::FlatCap,
                Qt::MiterJoin);
    // Qt measures dash lengths in pen widths, so dividing by the width keeps each dash 4 pixels
    // long; at width 1 the pattern is {4, 4}.
    dashes.setDashPattern({4 / outlineWidth, 4 / outlineWidth});
    painter.setPen(dashes);
    painter.setBrush(Qt::NoBrush);
    // Insetting by half the pen keeps the whole stroke inside the widget. At width 1 the rect
    // shrinks by 0.5 on each side and the radius drops to 7.5, so the curve stays concentric with
    // the 8-pixel corner.
    const auto half = outlineWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), cornerRadius - half,
                            cornerRadius - half);
    // The ring appears only once focus has moved by keyboard in this window, not after a mouse
    // click.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        sharedui::paintRoundedRect(painter, rect(), cornerRadius, Qt::transparent, palette().color(QPalette::Highlight),
                                   1);

    // Symbol and label centred together.
    const QFontMetrics metrics(labelFont());
    const int contentWidth = symbolPixelSize + symbolTextSpacing + metrics.horizontalAdvance(text());
    // Example: symbol 11 + spacing 6 + a 60-pixel label gives 77 pixels of content; in a 200-wide
    // button, integer division gives left = 61.
    const int left = (width() - contentWidth) / 2;
    sharedui::paintSymbol(painter, u"plus", QRectF(left, 0, symbolPixelSize, height()), symbolPixelSize, secondary);
    painter.setFont(labelFont());
    painter.setPen(secondary);
    // The text rect only needs to be wide enough; left alignment pins the label right after the
    // symbol.
    painter.drawText(QRect(left + symbolPixelSize + symbolTextSpacing, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}
