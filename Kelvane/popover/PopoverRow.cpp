// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverRow.h"

#include "Kelvane/popover/PopoverColors.h"
#include "shared-ui/controls/SymbolCatalogue.h"

#include "shared-ui/controls/ControlPainting.h"

#include <QPainter>

PopoverRow::PopoverRow(const QString& symbol, const QString& title, QWidget* parent)
    : PopoverButton(parent)
    , m_symbol(symbol)
{
    sharedui::installAccessibleTraits();
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PopoverRow::setCheckmarkColumn(bool checked)
{
    // Nothing in this class turns the column off again, so once called, the row draws a checkmark
    // column in place of its symbol from then on.
    m_checkmarkColumn = true;
    m_checked = checked;
    update();
}

void PopoverRow::setTrailingText(const QString& text)
{
    m_trailing = text;
    update();
}

void PopoverRow::setTint(std::optional<QColor> tint)
{
    m_tint = tint;
    update();
}

void PopoverRow::setTitleSecondary(bool secondary)
{
    m_titleSecondary = secondary;
    update();
}

void PopoverRow::setBadge(bool shown)
{
    m_badge = shown;
    update();
}

void PopoverRow::setSelected(bool selected)
{
    // m_selected is what isAccessiblySelected reports; it goes to the shared helper together with
    // the new value.
    sharedui::setAccessiblySelected(this, m_selected, selected);
}

QSize PopoverRow::sizeHint() const
{
    // The 200 width is only a preference that the Expanding policy lets grow; the Fixed vertical
    // policy holds the row at 32.
    return {200, rowHeight};
}

void PopoverRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QRectF area = rect();
    if (isHovered() && isEnabled())
        sharedui::paintRoundedRect(painter, area, 4, PopoverColors::primaryAt(pal, PopoverColors::hoverOpacity));
    paintFocusRing(painter, 4);

    // A tint recolours the symbol and the title; the checkmark keeps the accent colour either way.
    const QColor foreground = m_tint.value_or(PopoverColors::primary(pal));
    qreal x = horizontalPadding;
    const QRectF symbolBox(x, 0, 12, height());
    if (m_checkmarkColumn) {
        if (m_checked)
            sharedui::paintSymbol(painter, u"checkmark", symbolBox, 11, PopoverColors::accent(pal));
    } else {
        sharedui::paintSymbol(painter, m_symbol, symbolBox, 12, foreground);
    }
    // The title starts at 12 + 12 + 8 = 32 px whether a symbol, a checkmark or an empty column was
    // drawn, so titles line up.
    x += 12 + spacing;

    const QFont titleFont = sharedui::pixelFont(font(), 13);
    painter.setFont(titleFont);
    // A secondary or disabled row greys only the title; the symbol keeps the foreground colour.
    painter.setPen(m_titleSecondary || !isEnabled() ? PopoverColors::secondary(pal) : foreground);
    const QFontMetricsF metrics(titleFont);
    // The title is measured so the badge can follow it; its rect is one pixel wider than the
    // measured advance.
    const qreal titleWidth = metrics.horizontalAdvance(text());
    painter.drawText(QRectF(x, 0, titleWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += titleWidth;
    if (m_badge) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PopoverColors::primary(pal));
        // In a 32 px row the 5 px dot spans y 13.5 to 18.5, starting 8 px after the title's end.
        painter.drawEllipse(QRectF(x + spacing, height() / 2.0 - 2.5, 5, 5));
    }
    if (!m_trailing.isEmpty()) {
        painter.setFont(sharedui::pixelFont(font(), 12));
        painter.setPen(PopoverColors::secondary(pal));
        // The trailing note is right-aligned 12 px in from the right edge, in a 12 px font and the
        // secondary colour.
        painter.drawText(QRectF(0, 0, width() - horizontalPadding, height()), Qt::AlignVCenter | Qt::AlignRight,
                         m_trailing);
    }
}
