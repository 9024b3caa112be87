// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/BezellessStepperButton.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/SymbolCatalogue.h"

#include <QPainter>

namespace {

// Corner radius of the hover backdrop and pixel size of the symbol, both fixed whatever the
// button's side.
constexpr qreal backdropRadius = 4;
constexpr int symbolPixelSize = 11;

} // namespace

BezellessStepperButton::BezellessStepperButton(const QString& systemName, const QString& helpText,
                                               const QString& accessibilityLabelText, QWidget* parent)
    : QAbstractButton(parent)
    , m_systemName(systemName)
{
    sharedui::installAccessibleTraits();
    // The button is a fixed square of side by side pixels.
    setFixedSize(side, side);
    // Tab reaches it, as every control, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(helpText);
    setAccessibleName(accessibilityLabelText);
}

void BezellessStepperButton::setDisabled(bool isDisabled)
{
    // setEnabled is called with the flag inverted. update() requests a repaint so the drawn
    // opacity can follow the new state.
    setEnabled(!isDisabled);
    update();
}

void BezellessStepperButton::enterEvent(QEnterEvent* event)
{
    // The flag is set before the repaint request, so the next paint adds or drops the backdrop.
    // The base handler still runs.
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void BezellessStepperButton::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void BezellessStepperButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The opacity applies to everything painted after it, backdrop and symbol alike.
    painter.setOpacity(drawnOpacity());
    // The backdrop is the primary label colour at 8 per cent of its alpha; opaque black becomes
    // alpha 0.08. The symbol uses the half-faded secondary colour.
    if (isHovering())
        sharedui::paintRoundedRect(painter, rect(), backdropRadius,
                                   sharedui::faded(sharedui::primaryLabelColor(palette()), 0.08));
    sharedui::paintSymbol(painter, m_systemName, rect(), symbolPixelSize, sharedui::secondaryLabelColor(palette()));
}
