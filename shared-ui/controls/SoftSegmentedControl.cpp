// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/SoftSegmentedControl.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/SoftSegment.h"
#include "shared-ui/controls/SoftSegmentedColors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

// The gap between the track's edge and the segments, so the selected pill sits two pixels inside
// the track.
constexpr int trackPadding = 2;
constexpr qreal trackRadius = 6;

} // namespace

SoftSegmentedControl::SoftSegmentedControl(QWidget* parent)
    : QWidget(parent)
{
    sharedui::installAccessibleTraits();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(trackPadding, trackPadding, trackPadding, trackPadding);
    row->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SoftSegmentedControl::setSegments(int count, SegmentLabel label)
{
    // Deleting the old segments also takes them out of the layout and drops their click
    // connections, so only the new ones are laid out and wired.
    qDeleteAll(m_segments);
    m_segments.clear();
    m_label = std::move(label);
    for (int index = 0; index < count; ++index) {
        auto* segment = new SoftSegment(this);
        // The index is captured by value, so each segment reports its own position. The selection
        // is updated before the signal is emitted, so handlers already see it.
        connect(segment, &QAbstractButton::clicked, this, [this, index] {
            setSelectedIndex(index);
            emit segmentClicked(index);
        });
        // Equal stretch: the segments share the row equally.
        static_cast<QHBoxLayout*>(layout())->addWidget(segment, 1);
        m_segments.append(segment);
    }
    relabel();
    update();
}

int SoftSegmentedControl::count() const
{
    return static_cast<int>(m_segments.size());
}

void SoftSegmentedControl::setSelectedIndex(int index)
{
    // Any out-of-range value becomes -1. For example, setSelectedIndex(5) with three segments
    // selects none, and paintEvent then draws only the track.
    m_selectedIndex = (index >= 0 && index < count()) ? index : -1;
    relabel();
    update();
}

void SoftSegmentedControl::relabel()
{
    for (int index = 0; index < count(); ++index) {
        auto* segment = m_segments[index];
        const bool selected = index == m_selectedIndex;
        segment->setSelected(selected);
        // Every segment is relabelled because the label function receives isSelected and may word
        // the chosen segment differently. Without a label function the text is empty.
        const auto text = m_label ? m_label(index, selected) : QString();
        segment->setText(text);
        // The accessible name follows the visible text.
        segment->setAccessibleName(text);
    }
}

void SoftSegmentedControl::paintEvent(QPaintEvent*)
{
    const auto colors = SoftSegmentedColors::forAppearance(sharedui::appearanceOf(palette()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const auto strokeWidth = sharedui::hairlineWidth(*this);
    // Painted first, so the shadow and pill below land on top of the track.
    sharedui::paintRoundedRect(painter, rect(), trackRadius, colors.trackFill, colors.trackStroke, strokeWidth);

    if (m_selectedIndex < 0)
        return;
    // The segments are children of this widget, so their geometry is already in this painter's
    // coordinates.
    const QRectF pill = m_segments[m_selectedIndex]->geometry();
    const auto radius = SoftSegment::pillRadius;
    // The shadow shows only where the pill does not cover it, so the
    // translucent pill keeps its own tone.
    QPainterPath outsidePill;
    outsidePill.addRect(rect());
    QPainterPath pillPath;
    pillPath.addRoundedRect(pill, radius, radius);
    painter.save();
    // Everything except the pill's rounded shape stays paintable, so the shadow shows only around
    // and below the pill.
    painter.setClipPath(outsidePill.subtracted(pillPath));
    const auto shadow = pill.translated(0, 1);
    // Two layers one pixel below the pill: a half-pixel larger shape at half opacity softens the
    // edge, then the shadow at full strength.
    sharedui::paintRoundedRect(painter, shadow.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5,
                               sharedui::faded(colors.selectedShadow, 0.5));
    sharedui::paintRoundedRect(painter, shadow, radius, colors.selectedShadow);
    // The clip is removed before the pill itself is filled.
    painter.restore();
    sharedui::paintRoundedRect(painter, pill, radius, colors.selectedFill);
}
