// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/editor/PhaseColorPopover.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/editor/PhaseColorChoice.h"

#include "TimerCoreKit/color/CustomTimerPalette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>

namespace {

// Space between the frame's edge and the row of colour choices, on all four sides.
constexpr int padding = 12;
constexpr int spacing = 12;
constexpr qreal cornerRadius = 8;
constexpr int gapBelowAnchor = 4;

} // namespace

PhaseColorPopover::PhaseColorPopover(QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    // A click on the swatch that closes the popup must not open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    // With a translucent background, only what paintEvent draws is seen, so the rounded corners
    // show what lies beneath instead of a square window fill.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(spacing);
    // One choice per palette colour; the loop index is both the choice's palette index and the
    // value `picked` carries.
    for (int index = 0; index < CustomTimerPalette::colorCount; ++index) {
        auto* choice = new PhaseColorChoice(index, this);
        // A click marks the choice, tells listeners, then closes; closing hides the popup and
        // hideEvent emits `closed`, so `picked` always arrives before `closed`.
        connect(choice, &QAbstractButton::clicked, this, [this, index] {
            setSelection(index);
            emit picked(index);
            close();
        });
        row->addWidget(choice, 0, Qt::AlignVCenter);
        m_choices.append(choice);
    }
}

void PhaseColorPopover::setSelection(int paletteIndex)
{
    // Every choice is compared, so exactly the matching one is selected; an index that matches no
    // choice leaves all of them unselected.
    for (auto* choice : m_choices)
        choice->setSelected(choice->paletteIndex() == paletteIndex);
}

void PhaseColorPopover::popUpBelow(const QWidget& anchor)
{
    // Sizes the popup to its layout first, so size() and width() below are the real dimensions.
    adjustSize();
    // The anchor's bottom centre in global coordinates. For example, an anchor at global (100,
    // 200) sized 40×20 gives (120, 220), and a popup 200 wide then gets left 20 and top 224.
    const auto anchorBottom = anchor.mapToGlobal(QPoint(anchor.width() / 2, anchor.height()));
    QRect frame(QPoint(), size());
    frame.moveTop(anchorBottom.y() + gapBelowAnchor);
    frame.moveLeft(anchorBottom.x() - width() / 2);
    if (const auto* screen = anchor.screen()) {
        const auto available = screen->availableGeometry();
        // If the popup runs past the screen's usable bottom, it flips above the anchor, its bottom
        // gapBelowAnchor above the anchor's top.
        if (frame.bottom() > available.bottom())
            frame.moveBottom(anchor.mapToGlobal(QPoint(0, 0)).y() - gapBelowAnchor);
        // Keeps the right edge on screen; std::max keeps the upper bound no smaller than the lower
        // one, so a popup wider than the screen is pinned to the left edge.
        frame.moveLeft(
            std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - width())));
    }
    move(frame.topLeft());
    show();
}

void PhaseColorPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Emitted on every hide, whether a colour was chosen or the popup was dismissed.
    emit closed();
}

void PhaseColorPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    sharedui::paintRoundedRect(painter, rect(), cornerRadius, palette().color(QPalette::Window),
                               sharedui::quaternaryLabelColor(palette()), 1);
}
