// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/MenuBarPictureParts.h"

#include "Kelvane/animation/BuiltInAnimationFrames.h"
#include "Kelvane/traypicture/TrayContrastEdge.h"
#include "Kelvane/traypicture/TrayInk.h"

#include "shared-ui/looks/PausedLook.h"

#include "DotMatrixKit/DotGridLayout.h"
#include "PlatformKit/core/SaturatingCast.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace MenuBarContentView::parts {
namespace {

// Dots sized by the display scale, with the user's dot weight and shape, so the check mark matches
// the digits' look.
DotStyle checkmarkStyle(const MenuBarContent& content)
{
    return DotStyle(checkmarkDotSize(content.scale), content.style.dotWeight, content.style.dotShape);
}

} // namespace

QImage blankImage(QSizeF points, qreal ratio)
{
    // Rounds the pixel size up and keeps it at least 1×1. Example: 68×28 points at ratio 2 gives
    // 136×56 pixels; a zero width still gives 1. The transparent fill lets the later
    // DestinationOver veil reach every unpainted pixel.
    QImage image(std::max(1, platform::saturatingCast<int>(std::ceil(points.width() * ratio))),
                 std::max(1, platform::saturatingCast<int>(std::ceil(points.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// IconOnly shows the icon and Compact the text. Full would set both flags false, so callers use
// this only for the icon forms.
IconFallbackView iconView(const MenuBarContent& content)
{
    IconFallbackView view;
    view.time = content.displayTime();
    view.mode = content.mode;
    view.displayOverride = content.iconOverride();
    view.timeFormat = TimeFormat::Minimal;
    view.showLeadingZero = false;
    view.showIcon = content.displayMode == MenuBarDisplayMode::IconOnly;
    view.showText = content.displayMode == MenuBarDisplayMode::Compact;
    view.referenceTime = content.referenceTime();
    view.tintColor = content.phaseTint;
    view.phaseIndicators = content.phaseIndicators;
    view.primaryColor = content.primaryColor;
    return view;
}

QSizeF checkmarkSize(const MenuBarContent& content)
{
    return DotGridLayout(checkmarkStyle(content)).totalSize(u"\u2713", DigitScaling::uniform());
}

// The union of the lit dots' squares; unlit grid positions do not widen it. It stays an empty
// rectangle when no dot is lit.
QRectF checkmarkDotBounds(const MenuBarContent& content)
{
    QRectF bounds;
    for (const DotPosition& dot :
         DotGridLayout(checkmarkStyle(content)).positions(u"\u2713", DigitScaling::uniform())) {
        if (dot.isActive)
            bounds |= QRectF(dot.x - dot.size / 2, dot.y - dot.size / 2, dot.size, dot.size);
    }
    return bounds;
}

void paintCheckmark(QPainter& painter, const MenuBarContent& content)
{
    const DotStyle style = checkmarkStyle(content);
    // Square dots get sharp corners; other shapes round by half the dot size times the weight's
    // scale factor.
    const qreal radius
        = style.dotShape() == DotShape::Square ? 0 : dotmatrix::scaleFactor(style.weight()) * style.dotSize() * 0.5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(content.color.dotColor());
    for (const DotPosition& dot : DotGridLayout(style).positions(u"\u2713", DigitScaling::uniform())) {
        if (dot.isActive)
            painter.drawRoundedRect(QRectF(dot.x - dot.size / 2, dot.y - dot.size / 2, dot.size, dot.size), radius,
                                    radius);
    }
    painter.restore();
}

QSizeF animationSize(const MenuBarContent& content)
{
    // Keeps the frame's aspect ratio at trayAnimationHeight: a frame twice as wide as tall becomes
    // 2 × trayAnimationHeight wide.
    const QSizeF frame = content.animationFrame.deviceIndependentSize();
    // A null image, a zero height or a NaN height all give an empty size.
    if (!(frame.height() > 0))
        return {};
    return {frame.width() * trayAnimationHeight / frame.height(), trayAnimationHeight};
}

void paintAnimationFrame(QPainter& painter, const MenuBarContent& content, const QRectF& target, qreal radius)
{
    painter.save();
    // Nearest-pixel scaling keeps the frame's pixel edges hard, while antialiasing still smooths
    // the rounded clip.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(target, radius, radius);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.drawImage(target, tinted(content.animationFrame, content.color.dotColor()));
    painter.restore();
}

void paintUpdateDot(QPainter& painter, const QRectF& dot, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(dot);
    painter.restore();
}

void paintPicture(QImage& image, const MenuBarContent& content, const std::function<void(QPainter&)>& paintContent)
{
    // Without an edge colour, the picture is drawn with no contrast edge.
    const std::optional<QColor> edge = TrayContrastEdge::edgeColor(content);
    // Digits on nothing on a known dark bar are brightened to read as its own
    // text does, paused too.
    const bool darkBar = content.panel == platform::PanelShade::Dark
        && (content.displayMode != MenuBarDisplayMode::Full || content.color.backgroundIsEffectivelyTransparent());
    const bool paused = content.mode == TimerMode::Paused;
    PausedLook::paintInto(image, paused && !darkBar, [&](QPainter& painter) {
        paintContent(painter);
        if (!edge)
            return;
        // Ends painting first so surround can work directly on the finished image's pixels. The
        // edge width follows from the image height.
        painter.end();
        TrayContrastEdge::surround(image, TrayContrastEdge::edgeWidth(image.height()), *edge);
    });
    if (darkBar)
        brightenForDarkPanel(image, paused);
}

} // namespace MenuBarContentView::parts
