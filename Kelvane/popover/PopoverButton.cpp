// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverButton.h"

#include "Kelvane/popover/PopoverColors.h"

#include "shared-ui/controls/ControlPainting.h"

#include <QKeyEvent>
#include <QPainter>

PopoverButton::PopoverButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

// Repaints so the hover look follows the pointer.
void PopoverButton::setHovered(bool hovered)
{
    m_hovered = hovered;
    update();
}

void PopoverButton::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void PopoverButton::leaveEvent(QEvent* event)
{
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void PopoverButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is masked out, so the keypad's Enter counts as plain. Any other
    // modifier, such as Shift, falls through to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // click() emits clicked as a mouse press would, so Return and Enter activate the button
        // the same way.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// Draws the ring only while focused, inset by 1 pixel so the 1.5-pixel stroke stays inside the
// widget's bounds.
void PopoverButton::paintFocusRing(QPainter& painter, qreal radius) const
{
    if (hasFocus())
        sharedui::paintRoundedRect(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius, Qt::transparent,
                                   PopoverColors::accent(palette()), 1.5);
}
