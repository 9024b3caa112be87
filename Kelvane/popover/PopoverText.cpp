// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverText.h"

#include "Kelvane/popover/PopoverColors.h"

#include "shared-ui/controls/ControlPainting.h"

#include <QLabel>

namespace PopoverText {

QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, bool secondary, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The font starts from the label's own, which it inherits from `parent`, and takes the given
    // pixel size and weight.
    label->setFont(sharedui::pixelFont(label->font(), pixelSize, weight));
    QPalette pal = label->palette();
    // Colours come from `parent`'s palette rather than the label's, so `parent` must not be null;
    // only WindowText changes.
    pal.setColor(QPalette::WindowText,
                 secondary ? PopoverColors::secondary(parent->palette()) : PopoverColors::primary(parent->palette()));
    label->setPalette(pal);
    return label;
}

} // namespace PopoverText
