// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/editor/PhaseDeleteButton.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/SymbolCatalogue.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int symbolPixelSize = 13;

} // namespace

PhaseDeleteButton::PhaseDeleteButton(QWidget* parent)
    : QAbstractButton(parent)
{
    sharedui::installAccessibleTraits();
    setFixedSize(side, side);
    // Tab reaches it, as every control, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(u"Delete phase"_s);
    setAccessibleName(u"Delete phase"_s);
}

void PhaseDeleteButton::setCanDelete(bool canDelete)
{
    // Returns early when nothing changes, so no accessibility change is announced.
    if (canDelete == isEnabled())
        return;
    setEnabled(canDelete);
    // Only the `invisible` flag is set, so that is the one state reported as changed.
    QAccessible::State changed;
    changed.invisible = true;
    sharedui::announceAccessibleStateChange(this, changed);
    update();
}

void PhaseDeleteButton::setRowHovered(bool hovered)
{
    // The stored hover state feeds the painting, so a repaint follows.
    m_rowHovered = hovered;
    update();
}

void PhaseDeleteButton::paintEvent(QPaintEvent*)
{
    // Nothing is drawn at zero opacity or below, and the painter is never made.
    if (drawnOpacity() <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(drawnOpacity());
    // The trash symbol at 13 px in the secondary label colour, faded by the drawn opacity.
    sharedui::paintSymbol(painter, u"trash", rect(), symbolPixelSize, sharedui::secondaryLabelColor(palette()));
}
