// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/floating/FloatingDisplayPicture.h"

#include "Kelvane/traypicture/IconFallbackView.h"
#include "Kelvane/traypicture/MenuBarContentView.h"

#include "shared-ui/display/DisplayRendererFactory.h"
#include "shared-ui/looks/PausedLook.h"

#include "DotMatrixKit/paint/GaussianBlur.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace FloatingDisplayPicture {
namespace {

std::unique_ptr<DisplayRenderer> rendererFor(const MenuBarContent& content)
{
    return DisplayRendererFactory::renderer(content.displayType, content.lookSettings());
}

qreal stripRoom(const MenuBarContent& content)
{
    return content.phaseIndicators ? stripInset + stripHeight : 0;
}

// A filled circle with a cross cut out of it.
void paintCloseButton(QPainter& painter, const QRectF& area, QColor color)
{
    const qreal radius = closeSymbolSize / 2;
    const QPointF centre = area.center();
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QPainterPath cross;
    const qreal arm = radius * 0.42;
    cross.moveTo(centre + QPointF(-arm, -arm));
    cross.lineTo(centre + QPointF(arm, arm));
    cross.moveTo(centre + QPointF(arm, -arm));
    cross.lineTo(centre + QPointF(-arm, arm));
    QPainterPathStroker stroker;
    stroker.setWidth(radius * 0.28);
    stroker.setCapStyle(Qt::RoundCap);
    color.setAlphaF(static_cast<float>(color.alphaF() * closeOpacity));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(disc.subtracted(stroker.createStroke(cross)), color);
    painter.restore();
}

// The clear card with its rounded background, as the first layer of a frame.
QImage blankCard(QSize pixels, qreal devicePixelRatio, QSizeF card, const QColor& background)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    MenuBarContentView::paintBackground(painter, QRectF(QPointF(0, 0), card), cornerRadius, background);
    return image;
}

} // namespace

QImage CardBackdrop::imageFor(QSize pixels, qreal devicePixelRatio, QSizeF card, const QColor& background)
{
    if (m_image.size() != pixels || m_image.devicePixelRatio() != devicePixelRatio || m_card != card
        || m_background != background) {
        m_image = blankCard(pixels, devicePixelRatio, card, background);
        m_card = card;
        m_background = background;
    }
    // A copy of its own: the frame is painted on, the backdrop kept.
    return m_image.copy();
}

QImage shadow(const QImage& card)
{
    // Soft as it is, the shadow is worked out at half a pixel per point and
    // then enlarged: a quarter of the work at one pixel per point, a
    // sixteenth at two, and the same look.
    constexpr qreal coarse = 0.5;
    const QSizeF reach = card.deviceIndependentSize() + QSizeF(2 * shadowMargin, 2 * shadowMargin);
    QImage small(std::max(1, platform::saturatingCast<int>(std::ceil(reach.width() * coarse))),
                 std::max(1, platform::saturatingCast<int>(std::ceil(reach.height() * coarse))),
                 QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter painter(&small);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(coarse, coarse);
        painter.drawImage(QRectF(QPointF(shadowMargin, shadowMargin + shadowDrop), card.deviceIndependentSize()), card);
        // Keep only how opaque each pixel is, in black.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), reach), Qt::black);
    }
    // Black all over: only the coverage is blurred.
    QImage coverage(small.size(), QImage::Format_Alpha8);
    for (int y = 0; y < small.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        uchar* to = coverage.scanLine(y);
        for (int x = 0; x < small.width(); ++x)
            to[x] = static_cast<uchar>(qAlpha(from[x]));
    }
    dotmatrix::gaussianBlurAlpha(coverage, shadowBlur * coarse);
    // Spread: between and right around the dots, where the blur thins out
    // what they cover, the shadow is whole.
    const int most = static_cast<int>(std::lround(255 * shadowOpacity));
    for (int y = 0; y < small.height(); ++y) {
        const uchar* from = coverage.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < small.width(); ++x)
            line[x] = qRgba(0, 0, 0, std::min(most, static_cast<int>(std::lround(from[x] * shadowSpread))));
    }
    const qreal ratio = card.devicePixelRatio();
    const int margin = platform::saturatingCast<int>(std::ceil(shadowMargin * ratio));
    QImage image
        = small.scaled(card.size() + QSize(2 * margin, 2 * margin), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return image;
}

namespace {

bool sameCoverage(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.devicePixelRatio() != after.devicePixelRatio()
        || before.format() != after.format() || before.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const int width = after.width();
    for (int y = 0; y < after.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(was[x]) != qAlpha(is[x]))
                return false;
        }
    }
    return true;
}

} // namespace

const QImage& ShadowCache::shadowFor(const QImage& card)
{
    if (m_shadow.isNull() || !sameCoverage(m_card, card))
        m_shadow = shadow(card);
    m_card = card;
    return m_shadow;
}

QRect changedPixels(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.format() != after.format()
        || before.devicePixelRatio() != after.devicePixelRatio() || before.depth() != 32)
        return after.rect();
    const int width = after.width();
    const int height = after.height();
    const auto lineBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        // Most lines are the same: compared whole first.
        if (was == is || std::memcmp(was, is, lineBytes) == 0)
            continue;
        for (int x = 0; x < width; ++x) {
            if (was[x] == is[x])
                continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

MenuBarContent floating(MenuBarContent content)
{
    content.scale = DisplayScale::Floating;
    return content;
}

QSizeF cardSize(const MenuBarContent& content)
{
    const QSizeF display = rendererFor(content)->naturalSize(content.frame());
    return {display.width() + 2 * padding, display.height() + stripRoom(content) + 2 * padding};
}

QRectF closeButtonArea(QSizeF card)
{
    const qreal side = closeSymbolSize + 2 * closePadding;
    return {card.width() - side, 0, side, side};
}

QImage render(const MenuBarContent& content, bool hovered, DisplayLookState& state, platform::Date now,
              qreal devicePixelRatio, CardBackdrop* backdrop)
{
    const auto renderer = rendererFor(content);
    const DisplayFrame frame = content.frame();
    const QSizeF display = renderer->naturalSize(frame);
    const QSizeF card(display.width() + 2 * padding, display.height() + stripRoom(content) + 2 * padding);
    const QSize pixels(std::max(1, platform::saturatingCast<int>(std::ceil(card.width() * devicePixelRatio))),
                       std::max(1, platform::saturatingCast<int>(std::ceil(card.height() * devicePixelRatio))));
    const QColor background = content.color.backgroundColor();
    QImage image = backdrop ? backdrop->imageFor(pixels, devicePixelRatio, card, background)
                            : blankCard(pixels, devicePixelRatio, card, background);

    renderer->advance(state, frame, now);
    PausedLook::paintInto(image, content.mode == TimerMode::Paused, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.save();
        painter.translate(padding, padding);
        renderer->paint(painter, frame, state);
        painter.restore();
        if (content.phaseIndicators)
            paintPhaseBars(painter, *content.phaseIndicators,
                           QRectF(padding + stripInset, padding + display.height() + stripInset,
                                  display.width() - 2 * stripInset, stripHeight),
                           stripSpacing);
        if (hovered)
            paintCloseButton(painter, closeButtonArea(card), content.color.dotColor());
    });
    return image;
}

std::optional<platform::Date> nextLookChange(const MenuBarContent& content, const DisplayLookState& state,
                                             platform::Date now)
{
    return rendererFor(content)->nextLookChange(content.frame(), state, now);
}

QString accessibilityLabel(const MenuBarContent& content)
{
    return content.accessibilityLabel(QStringLiteral("Floating timer"));
}

} // namespace FloatingDisplayPicture
