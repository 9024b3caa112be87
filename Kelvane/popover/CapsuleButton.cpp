// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/CapsuleButton.h"

#include "Kelvane/popover/PopoverColors.h"
#include "shared-ui/controls/SymbolCatalogue.h"

#include "shared-ui/controls/ControlPainting.h"

#include <QPainter>

// Starts with the prominent look taken from the widget's own palette, until setLook replaces it.
CapsuleButton::CapsuleButton(const QString& text, QWidget* parent)
    : PopoverButton(parent)
    , m_look(prominent(palette()))
{
    setText(text);
    // It widens to fill its row, while its height stays fixed.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CapsuleButton::setSymbol(const QString& symbol)
{
    // With an empty symbol, paintEvent centres the text alone.
    m_symbol = symbol;
    update();
}

void CapsuleButton::setLook(const Look& look)
{
    m_look = look;
    update();
}

// A faint 10% primary fill with no border, and text in the full primary colour.
CapsuleButton::Look CapsuleButton::prominent(const QPalette& palette)
{
    return {PopoverColors::primaryAt(palette, 0.1), std::nullopt, PopoverColors::primary(palette)};
}

// A fainter 5% fill inside a 10% primary stroke, with the text colour chosen by the caller.
CapsuleButton::Look CapsuleButton::outlined(const QPalette& palette, const QColor& text)
{
    return {PopoverColors::primaryAt(palette, 0.05), PopoverColors::primaryAt(palette, 0.1), text};
}

QSize CapsuleButton::sizeHint() const
{
    // Only the height is binding, since the Expanding width lets layouts stretch the 100.
    return {100, buttonHeight};
}

void CapsuleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below, text included, is drawn at half opacity when disabled.
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QRectF area = rect();
    // A radius of half the height turns both ends into semicircles.
    const qreal radius = area.height() / 2;
    // Without a stroke, the border is transparent and zero wide.
    sharedui::paintRoundedRect(painter, area, radius, m_look.fill, m_look.stroke.value_or(Qt::transparent),
                               m_look.stroke ? 1.0 : 0.0);
    paintFocusRing(painter, radius - 1);
    // While pressed, an extra 8% primary layer is laid over the fill.
    if (isDown())
        sharedui::paintRoundedRect(painter, area, radius, PopoverColors::primaryAt(palette(), 0.08));

    const QFont textFont = sharedui::pixelFont(font(), 13, QFont::Medium);
    const QFontMetricsF metrics(textFont);
    const qreal textWidth = metrics.horizontalAdvance(text());
    // A symbol takes 12 px, plus a 6 px gap before the text.
    const qreal symbolWidth = m_symbol.isEmpty() ? 0 : 12 + 6;
    // Symbol and text are centred as one block. For example, with width 100, text 40 and symbol
    // 18, x = 21: the symbol sits at 21 to 33 and the text starts at 39.
    qreal x = (area.width() - textWidth - symbolWidth) / 2;
    if (!m_symbol.isEmpty()) {
        sharedui::paintSymbol(painter, m_symbol, QRectF(x, 0, 12, area.height()), 12, m_look.text);
        x += symbolWidth;
    }
    painter.setFont(textFont);
    painter.setPen(m_look.text);
    // The rectangle gets one pixel of slack over the measured text width.
    painter.drawText(QRectF(x, 0, textWidth + 1, area.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
