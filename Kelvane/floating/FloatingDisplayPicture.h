// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/traypicture/MenuBarContent.h"

#include "shared-ui/looks/DisplayLookState.h"

#include "PlatformKit/core/Date.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The floating panel's card, drawn from a MenuBarContent alone: the display
// at the floating scale on a rounded card of the scheme's background, the
// phase strip under it, and the close button over its top-right corner while
// the pointer is on the card. Faded and greyed while paused.
namespace FloatingDisplayPicture {

inline constexpr qreal cornerRadius = 16;
inline constexpr qreal padding = 20;
inline constexpr qreal stripHeight = 4;
inline constexpr qreal stripInset = 4; // left, right and above the strip
inline constexpr qreal stripSpacing = 1;
inline constexpr qreal closeSymbolSize = 14;
inline constexpr qreal closePadding = 8;
inline constexpr qreal closeOpacity = 0.5;

// The content as the panel shows it: always at the floating scale.
MenuBarContent floating(MenuBarContent content);

QSizeF cardSize(const MenuBarContent& content);
// The close button's area on a card of `card` size.
QRectF closeButtonArea(QSizeF card);

// The card's empty picture (clear corners, the rounded card), which changes
// only with the card's size and background: kept from one frame to the next,
// each frame starts from a copy of it instead of painting it again.
class CardBackdrop {
public:
    // A blank image of `pixels` at `devicePixelRatio` holding a card of `card` size.
    QImage imageFor(QSize pixels, qreal devicePixelRatio, QSizeF card, const QColor& background);
    // The close button at `area` of a card at `devicePixelRatio`, in `color`,
    // kept while those stay the same.
    const QImage& closeButton(const QRectF& area, qreal devicePixelRatio, const QColor& color);

private:
    QImage m_closeButton;
    QRectF m_closeArea;
    QColor m_closeColor;
    qreal m_closeRatio = 0;
    QImage m_image;
    QSizeF m_card;
    QColor m_background;
};

// The panel's shadow, drawn where a compositor blends the window with what
// lies under it: a soft dark copy of what the card draws (its background at
// its opacity, the digits), so that light digits on a clear card still read
// over a light window.
inline constexpr int shadowMargin = 12; // its reach beyond the card on every side
inline constexpr qreal shadowBlur = 3; // the blur's standard deviation
inline constexpr qreal shadowDrop = 1; // how far down it falls
inline constexpr qreal shadowSpread = 3; // how much darker than a plain blur
inline constexpr qreal shadowOpacity = 0.8; // at its darkest

// The shadow of `card` (a picture of render()), `shadowMargin` larger on
// every side, to be drawn under it.
QImage shadow(const QImage& card);

// The shadow of the last card it was given, made again only where a card
// covers other pixels than the last, and as far as the blur reaches from
// there: the shadow is black, so what colours the card draws in never
// reaches it. Every step is local, so the kept shadow has the bytes shadow()
// gives for the whole card.
class ShadowCache {
public:
    const QImage& shadowFor(const QImage& card);

private:
    QImage m_card;
    QImage m_coverage; // the card's coverage, at the shadow's coarse grid
    QImage m_shade; // blurred and spread
    QImage m_shadow;
};

// The pixels that differ between two pictures, as a rectangle of pixels
// (empty when none do; the whole of `after` when their sizes differ).
QRect changedPixels(const QImage& before, const QImage& after);

// With a `backdrop`, the card starts from its kept picture; the pixels are
// the same either way.
QImage render(const MenuBarContent& content, bool hovered, DisplayLookState& state, platform::Date now,
              qreal devicePixelRatio, CardBackdrop* backdrop = nullptr);

// When the display next changes by itself after `now`, or none.
std::optional<platform::Date> nextLookChange(const MenuBarContent& content, const DisplayLookState& state,
                                             platform::Date now);

QString accessibilityLabel(const MenuBarContent& content);

} // namespace FloatingDisplayPicture
