// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/editor/PhaseColorPicker.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/editor/PhaseColorNames.h"
#include "shared-ui/editor/PhaseColorPopover.h"

#include "TimerCoreKit/color/CustomTimerPalette.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A round swatch button that shows the selected phase colour and, when clicked, toggles a colour
// popover below itself. Hovering animates m_scale between 1 and hoverScale. The widget is fixed at
// the hovered size plus a margin so the grown swatch stays inside it, yet only the unscaled swatch
// takes clicks. A pick in the popover updates the selection, the accessible name and the popover's
// own mark, then emits colorPicked.
constexpr int hoverAnimationMilliseconds = 150;
constexpr qreal borderWidth = 0.5;

} // namespace

PhaseColorPicker::PhaseColorPicker(QWidget* parent)
    : QAbstractButton(parent)
    , m_scaleAnimation(new QVariantAnimation(this))
    , m_popover(new PhaseColorPopover(this))
{
    sharedui::installAccessibleTraits();
    // Room around the swatch for it to grow under the pointer.
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
    setToolTip(u"Phase color"_s);
    setAccessibleDescription(u"Tap to choose a different color"_s);
    // Starting on palette index 0 keeps the popover and the accessible name in step before any
    // caller sets a colour.
    setSelection(0);

    m_scaleAnimation->setDuration(hoverAnimationMilliseconds);
    m_scaleAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation frame stores the interpolated scale for paintEvent and repaints.
    connect(m_scaleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_scale = value.toReal();
        update();
    });

    connect(this, &QAbstractButton::clicked, this, &PhaseColorPicker::togglePopover);
    connect(m_popover, &PhaseColorPopover::picked, this, [this](int index) {
        setSelection(index);
        emit colorPicked(index);
    });
}

QSize PhaseColorPicker::sizeHint() const
{
    // Example: if the swatch side were 20 and hoverScale 1.2, the side would be ceil(24) + 2 = 26,
    // the extra 2 adding a pixel on each side.
    const int side = static_cast<int>(std::ceil(swatchSide * hoverScale)) + 2;
    return {side, side};
}

void PhaseColorPicker::setSelection(int paletteIndex)
{
    m_selection = paletteIndex;
    setAccessibleName(sharedui::phaseColorSwatchLabel(paletteIndex));
    m_popover->setSelection(paletteIndex);
    update();
}

bool PhaseColorPicker::isShowingPopover() const
{
    return m_popover->isVisible();
}

void PhaseColorPicker::togglePopover()
{
    // Clicking while the popover is open closes it instead of opening it again.
    if (isShowingPopover())
        m_popover->close();
    else
        m_popover->popUpBelow(*this);
}

QRect PhaseColorPicker::swatchRect() const
{
    QRect swatch(0, 0, swatchSide, swatchSide);
    swatch.moveCenter(rect().center());
    return swatch;
}

bool PhaseColorPicker::hitButton(const QPoint& pos) const
{
    // The margin left for hover growth does not react to clicks.
    return swatchRect().contains(pos);
}

void PhaseColorPicker::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    // The animation restarts from the current m_scale, so leaving mid-grow shrinks back from
    // wherever the swatch had reached instead of jumping.
    m_scaleAnimation->stop();
    m_scaleAnimation->setStartValue(m_scale);
    m_scaleAnimation->setEndValue(m_hovering ? hoverScale : 1.0);
    m_scaleAnimation->start();
}

void PhaseColorPicker::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void PhaseColorPicker::leaveEvent(QEvent* event)
{
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void PhaseColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto side = swatchSide * m_scale;
    QRectF circle(0, 0, side, side);
    // Centring in a floating-point rect keeps the scaled circle centred even when its side is
    // fractional.
    circle.moveCenter(QRectF(rect()).center());
    sharedui::paintRoundedRect(painter, circle, side / 2, CustomTimerPalette::color(m_selection),
                               sharedui::tertiaryLabelColor(palette()), borderWidth);
    // The focus ring sits 1.5 pixels outside the current circle, so it grows and shrinks with the
    // hover scale.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        sharedui::paintRoundedRect(painter, circle.adjusted(-1.5, -1.5, 1.5, 1.5), side / 2 + 1.5, Qt::transparent,
                                   palette().color(QPalette::Highlight), 1);
}
