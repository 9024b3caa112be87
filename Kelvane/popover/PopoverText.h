// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace PopoverText {

// A label in the popover's type: `pixelSize` px, in the primary or the
// secondary text colour of `parent`'s palette.
QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, bool secondary, QWidget* parent);

} // namespace PopoverText
