// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/MenuBarContentView.h"

#include "Kelvane/animation/BuiltInAnimationFrames.h"
#include "Kelvane/traypicture/MenuBarPictureParts.h"
#include "Kelvane/traypicture/TrayContrastEdge.h"
#include "Kelvane/traypicture/TrayImageFitting.h"

#include "shared-ui/display/DisplayRendererFactory.h"

#include "DotMatrixKit/paint/DotBatches.h"

#include <QPainter>

#include <algorithm>

namespace MenuBarContentView {

using namespace parts;

namespace {

// Per-scale values, looked up by DisplayScale through PerScale: frame height, background corner
// radius and check-mark dot size.
constexpr PerScale<qreal> frameHeights{18, 24, 96};
constexpr PerScale<qreal> cornerRadii{4.5, 6, 24};
constexpr PerScale<qreal> checkmarkDotSizes{1.5, 2, 8};
// Height kept free at the frame's bottom for the bar row whenever phaseIndicators is set, even to
// an empty list.
constexpr qreal stripHeight = 3;
constexpr qreal stripPadding = 2;
constexpr qreal veilOpacity = 0.55;

// Sizes for one natural picture. display and displayScale apply only to the full form; for icon
// forms they stay empty and 1.
struct NaturalLayout {
    QSizeF display; // the renderer, check mark or animation, unscaled
    qreal displayScale = 1;
    QSizeF frame; // the full form's frame (the background), or the icon form's size
    QSizeF total; // with the padding
};

QSizeF displaySize(const MenuBarContent& content, const DisplayRenderer& renderer)
{
    return renderer.naturalSize(content.frame());
}

// The full form scales the renderer's size down, never up, to fit above the strip. Example: at
// height 24 with a bar row, room is 21; a display 28 high gets scale 0.75, and the frame width
// becomes the display width times 0.75. A 60×24 frame totals 68×28 with padding.
NaturalLayout naturalLayout(const MenuBarContent& content, const DisplayRenderer& renderer)
{
    NaturalLayout layout;
    if (content.displayMode != MenuBarDisplayMode::Full) {
        layout.frame = iconView(content).naturalSize();
    } else {
        layout.display = displaySize(content, renderer);
        const qreal height = frameHeight(content.scale);
        const qreal room = height - (content.phaseIndicators ? stripHeight : 0);
        // A zero display height keeps scale 1 rather than dividing by zero.
        layout.displayScale
            = layout.display.height() > room && layout.display.height() > 0 ? room / layout.display.height() : 1;
        layout.frame = QSizeF(layout.display.width() * layout.displayScale, height);
    }
    layout.total = layout.frame + QSizeF(2 * horizontalPadding, 2 * verticalPadding);
    return layout;
}

} // namespace

qreal frameHeight(DisplayScale scale)
{
    return frameHeights[scale];
}

qreal backgroundCornerRadius(DisplayScale scale)
{
    return cornerRadii[scale];
}

qreal checkmarkDotSize(DisplayScale scale)
{
    return checkmarkDotSizes[scale];
}

QSizeF naturalSize(const MenuBarContent& content)
{
    const auto renderer = DisplayRendererFactory::renderer(content.displayType, content.lookSettings());
    return naturalLayout(content, *renderer).total;
}

// Lays out the picture and allocates a transparent image. paintPicture draws it, applying paused
// dimming, the contrast edge and dark-panel brightening. The veil then goes underneath and the
// update dot on top. Any renderer look state advanced here is carried in `state` to the next
// drawing.
QImage renderNatural(const MenuBarContent& content, DisplayLookState& state, platform::Date now, qreal devicePixelRatio)
{
    const auto renderer = DisplayRendererFactory::renderer(content.displayType, content.lookSettings());
    const NaturalLayout layout = naturalLayout(content, *renderer);
    QImage image = blankImage(layout.total, devicePixelRatio);
    const QRectF frameRect(QPointF(horizontalPadding, verticalPadding), layout.frame);

    const qreal radius = backgroundCornerRadius(content.scale);
    // The strip lies on the wallpaper, which may be as light or as busy as
    // anything: a picture without a background of its own gets a veil of its
    // rim's shade, the opposite of its ink, to read on any.
    const auto veil = TrayContrastEdge::edgeColor(content);
    const auto paintVeil = [&](QPainter& painter) {
        paintBackground(painter, QRectF(QPointF(0, 0), layout.total), radius,
                        dotmatrix::withOpacity(*veil, veilOpacity));
    };
    paintPicture(image, content, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Icon forms get no background and no separate strip here, since iconView already carries
        // the phase indicators and tint.
        if (content.displayMode != MenuBarDisplayMode::Full) {
            painter.translate(frameRect.topLeft());
            iconView(content).paint(painter);
            return;
        }
        paintBackground(painter, frameRect, radius, content.color.backgroundColor());
        // The same room naturalLayout used, so the scaled display fits exactly above the bar row.
        const qreal room = frameRect.height() - (content.phaseIndicators ? stripHeight : 0);
        const QRectF displayArea(frameRect.left(), frameRect.top(), frameRect.width(), room);
        if (content.showsAnimation()) {
            // At its own height, not the frame's, centred in the room above the strip.
            const qreal height = std::min(trayAnimationHeight, displayArea.height());
            const QRectF band(displayArea.left(), displayArea.center().y() - height / 2, displayArea.width(), height);
            const QRectF target = TrayImageFitting::fitInto(animationSize(content), band);
            paintAnimationFrame(painter, content, target, animationCornerRadius);
        } else if (content.showsCheckmark()) {
            const QSizeF size = checkmarkSize(content);
            painter.save();
            painter.translate(displayArea.center() - QPointF(size.width() / 2, size.height() / 2));
            paintCheckmark(painter, content);
            painter.restore();
        } else {
            const DisplayFrame frame = content.frame();
            // advance must run before paint so the look state reflects `now`; paint then reads it.
            renderer->advance(state, frame, now);
            const QSizeF scaled = layout.display * layout.displayScale;
            painter.save();
            // Translates before scaling so the centring offset stays in unscaled points while the
            // display is drawn at its natural coordinates.
            painter.translate(displayArea.center() - QPointF(scaled.width() / 2, scaled.height() / 2));
            painter.scale(layout.displayScale, layout.displayScale);
            renderer->paint(painter, frame, state);
            painter.restore();
        }
        if (content.phaseIndicators)
            paintPhaseBars(painter, *content.phaseIndicators,
                           QRectF(frameRect.left() + stripPadding, frameRect.bottom() - stripHeight,
                                  frameRect.width() - 2 * stripPadding, stripHeight),
                           1);
    });
    if (veil) {
        // Under the finished picture, so that a paused one keeps it whole.
        QPainter painter(&image);
        // DestinationOver paints only beneath what is already there, filling the transparent areas
        // around and behind the picture.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        paintVeil(painter);
    }

    if (content.updateAvailable) {
        // At the top-trailing corner, kept inside the picture.
        QPainter painter(&image);
        // Drawn after the veil so it is never covered, flush with the image's top and right edges.
        paintUpdateDot(painter, QRectF(layout.total.width() - updateDotSize, 0, updateDotSize, updateDotSize),
                       content.primaryColor);
    }
    return image;
}

} // namespace MenuBarContentView
