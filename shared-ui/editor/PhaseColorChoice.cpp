// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/editor/PhaseColorChoice.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/editor/PhaseColorNames.h"

#include "TimerCoreKit/color/CustomTimerPalette.h"

#include <QPainter>

namespace {

// Paints one round palette choice of fixed size. It fills the circle with its palette colour,
// rings it in the primary label colour when selected, and adds a thin highlight ring after
// keyboard focus. Its accessible name comes from phaseColorChoiceLabel, and selection changes go
// through setAccessiblySelected.
constexpr qreal ringWidth = 2;

} // namespace

PhaseColorChoice::PhaseColorChoice(int paletteIndex, QWidget* parent)
    : QAbstractButton(parent)
    , m_paletteIndex(paletteIndex)
{
    sharedui::installAccessibleTraits();
    setFixedSize(side, side);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(sharedui::phaseColorChoiceLabel(m_paletteIndex));
}

void PhaseColorChoice::setSelected(bool selected)
{
    sharedui::setAccessiblySelected(this, m_selected, selected);
}

bool PhaseColorChoice::hitButton(const QPoint& pos) const
{
    // Any point in the square counts as a hit, corners included, not just the drawn circle.
    return rect().contains(pos);
}

void PhaseColorChoice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF circle = rect();
    // A radius of half the side turns the rounded rect into a circle.
    const auto radius = circle.width() / 2;
    sharedui::paintRoundedRect(painter, circle, radius, CustomTimerPalette::color(m_paletteIndex),
                               m_selected ? sharedui::primaryLabelColor(palette()) : QColor(Qt::transparent),
                               ringWidth);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        sharedui::paintRoundedRect(painter, circle, radius, Qt::transparent, palette().color(QPalette::Highlight), 1);
}
