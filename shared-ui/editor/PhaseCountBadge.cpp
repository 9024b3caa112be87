// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/editor/PhaseCountBadge.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/editor/CustomTimerEditorRules.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int captionPixelSize = 10;
constexpr int horizontalPadding = 6;
constexpr int verticalPadding = 2;

} // namespace

PhaseCountBadge::PhaseCountBadge(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Sets m_text and m_warns for a count of zero, so sizeHint and paintEvent have values before
    // any count is given.
    setPhaseCount(0);
}

void PhaseCountBadge::setPhaseCount(qsizetype count)
{
    // The text and the warning state come from the editor rules; the accessible name follows the
    // text, so screen readers read what is drawn.
    m_text = CustomTimerEditorRules::phaseBadgeText(count);
    m_warns = CustomTimerEditorRules::phaseBadgeWarns(count);
    setAccessibleName(m_text);
    // The text width sets sizeHint, and the fixed size policy makes the layout use that hint
    // exactly, so the geometry must be refreshed.
    updateGeometry();
    update();
}

QFont PhaseCountBadge::badgeFont() const
{
    return sharedui::pixelFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), captionPixelSize);
}

QSize PhaseCountBadge::sizeHint() const
{
    const QFontMetrics metrics(badgeFont());
    // Text advance plus 6 on each side, font height plus 2 above and below.
    return {metrics.horizontalAdvance(m_text) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
}

void PhaseCountBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto orange = sharedui::warningOrange(palette());
    // A warning gives an orange fill at 0.25 and orange text; otherwise the fill is a faint 0.08
    // of the label colour.
    const auto fill
        = m_warns ? sharedui::faded(orange, 0.25) : sharedui::faded(sharedui::primaryLabelColor(palette()), 0.08);
    // A radius of half the height rounds the ends into a pill.
    sharedui::paintRoundedRect(painter, rect(), height() / 2.0, fill);
    painter.setFont(badgeFont());
    painter.setPen(m_warns ? orange : sharedui::secondaryLabelColor(palette()));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
