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
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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

// The close button on the device pixels `area` touches, to be copied onto a
// card: filled straight onto the card each frame, its antialiased edges make
// enough spans that Qt hands the fill to its thread pool every time.
QImage closeButtonImage(const QRectF& area, qreal devicePixelRatio, const QColor& color)
{
    const QRect pixels = QRectF(area.topLeft() * devicePixelRatio, area.size() * devicePixelRatio).toAlignedRect();
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setOffset(pixels.topLeft());
    QPainter painter(&image);
    painter.translate(-QPointF(pixels.topLeft()));
    painter.scale(devicePixelRatio, devicePixelRatio);
    paintCloseButton(painter, area, color);
    return image;
}

// Copies a picture of closeButtonImage() onto a card's painter, pixel for pixel.
void drawCloseButton(QPainter& painter, const QImage& button, qreal devicePixelRatio)
{
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / devicePixelRatio, 1 / devicePixelRatio));
    painter.drawImage(button.offset(), button);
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

const QImage& CardBackdrop::closeButton(const QRectF& area, qreal devicePixelRatio, const QColor& color)
{
    if (m_closeButton.isNull() || m_closeArea != area || m_closeColor != color || m_closeRatio != devicePixelRatio) {
        m_closeButton = closeButtonImage(area, devicePixelRatio, color);
        m_closeArea = area;
        m_closeRatio = devicePixelRatio;
        m_closeColor = color;
    }
    return m_closeButton;
}

namespace {

// Soft as it is, the shadow is worked out at half a pixel per point and then
// enlarged: a quarter of the work at one pixel per point, a sixteenth at two,
// and the same look.
constexpr qreal coarse = 0.5;

QSize coarseSize(const QImage& card)
{
    const QSizeF reach = card.deviceIndependentSize() + QSizeF(2 * shadowMargin, 2 * shadowMargin);
    return {std::max(1, platform::saturatingCast<int>(std::ceil(reach.width() * coarse))),
            std::max(1, platform::saturatingCast<int>(std::ceil(reach.height() * coarse)))};
}

QSize shadowPixels(const QImage& card)
{
    const int margin = platform::saturatingCast<int>(std::ceil(shadowMargin * card.devicePixelRatio()));
    return card.size() + QSize(2 * margin, 2 * margin);
}

// Where a line of pixels samples a line of another grid, linearly: each
// pixel's two neighbours there and the second one's weight out of 256. Each
// entry depends on its own index alone, so a part of a line samples as the
// whole does.
struct Samples {
    std::vector<int> first, second, weight;
};

// Pixel `i` of this line has its centre at (i + 0.5) * scale + offset on the
// other line, whose pixel centres lie at j + 0.5. Past the ends, `clamp`
// repeats the end pixel; otherwise it samples nothing (-1).
Samples samplesFor(int count, qreal scale, qreal offset, int otherCount, bool clamp)
{
    Samples samples;
    samples.first.resize(static_cast<std::size_t>(count));
    samples.second.resize(samples.first.size());
    samples.weight.resize(samples.first.size());
    for (int i = 0; i < count; ++i) {
        const qreal at = (i + 0.5) * scale + offset - 0.5;
        const qreal floor = std::floor(at);
        int first = platform::saturatingCast<int>(floor);
        int second = first + 1;
        int weight = platform::saturatingCast<int>(std::round((at - floor) * 256));
        if (weight == 256)
            first = second, ++second, weight = 0;
        const auto outside = [&](int j) { return j < 0 || j >= otherCount; };
        const auto place = [&](int j) { return clamp ? std::clamp(j, 0, otherCount - 1) : (outside(j) ? -1 : j); };
        const auto index = static_cast<std::size_t>(i);
        samples.first[index] = place(first);
        samples.second[index] = place(second);
        samples.weight[index] = weight;
    }
    return samples;
}

// The columns or rows of one grid that sample `from`..`to` of the other.
std::pair<int, int> sampling(const Samples& samples, int from, int to)
{
    int low = -1, high = -1;
    for (int i = 0; i < static_cast<int>(samples.first.size()); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int a = samples.first[index], b = samples.second[index];
        if ((a >= from && a <= to) || (b >= from && b <= to)) {
            if (low < 0)
                low = i;
            high = i;
        }
    }
    return {low, high};
}

QRect samplingRect(const Samples& columns, const Samples& rows, const QRect& other)
{
    const auto [left, right] = sampling(columns, other.left(), other.right());
    const auto [top, bottom] = sampling(rows, other.top(), other.bottom());
    if (left < 0 || top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The line's value at `j`: an Alpha8 pixel, or the alpha of a 32-bit one.
inline int valueAt(const uchar* line, int j)
{
    return line[j];
}

inline int valueAt(const QRgb* line, int j)
{
    return qAlpha(line[j]);
}

template <typename Pixel>
int sample(const Pixel* line, const Samples& columns, std::size_t x)
{
    const auto at = [line](int j) { return j < 0 ? 0 : valueAt(line, j); };
    const int weight = columns.weight[x];
    return at(columns.first[x]) * (256 - weight) + at(columns.second[x]) * weight;
}

// Resamples `area` of `to` (Format_Alpha8) from the alpha of `card`
// (Format_ARGB32_Premultiplied), bilinearly, reading only the card's pixels
// the area samples.
void resampleAlpha(const QImage& card, QImage& to, const QRect& area, const Samples& columns, const Samples& rows)
{
    const auto lineOf = [&card](int y) { return reinterpret_cast<const QRgb*>(card.constScanLine(y)); };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto row = static_cast<std::size_t>(y);
        const int above = rows.first[row], below = rows.second[row];
        const int weight = rows.weight[row];
        uchar* out = to.scanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            const auto column = static_cast<std::size_t>(x);
            const int upper = above < 0 ? 0 : sample(lineOf(above), columns, column);
            const int lower = below < 0 ? 0 : sample(lineOf(below), columns, column);
            out[x] = static_cast<uchar>((upper * (256 - weight) + lower * weight + (1 << 15)) >> 16);
        }
    }
}

// The card's coverage at the coarse grid, `shadowDrop` lower, in `area`.
void coarseCoverage(const QImage& card, QImage& coverage, const QRect& area)
{
    const QImage premultiplied = card.format() == QImage::Format_ARGB32_Premultiplied
        ? card
        : card.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = card.devicePixelRatio();
    const qreal scale = ratio / coarse;
    const Samples columns = samplesFor(coverage.width(), scale, -shadowMargin * ratio, card.width(), false);
    const Samples rows
        = samplesFor(coverage.height(), scale, -(shadowMargin + shadowDrop) * ratio, card.height(), false);
    resampleAlpha(premultiplied, coverage, area, columns, rows);
}

// The coarse grid's pixels that sample `pixels` of the card.
QRect coarseArea(const QImage& card, const QImage& coverage, const QRect& pixels)
{
    const qreal ratio = card.devicePixelRatio();
    const qreal scale = ratio / coarse;
    const Samples columns = samplesFor(coverage.width(), scale, -shadowMargin * ratio, card.width(), false);
    const Samples rows
        = samplesFor(coverage.height(), scale, -(shadowMargin + shadowDrop) * ratio, card.height(), false);
    return samplingRect(columns, rows, pixels);
}

// Spread: between and right around the dots, where the blur thins out what
// they cover, the shadow is whole.
void spread(QImage& shade, const QRect& area)
{
    const int most = static_cast<int>(std::lround(255 * shadowOpacity));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uchar* line = shade.scanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            line[x] = static_cast<uchar>(std::min(most, static_cast<int>(std::lround(line[x] * shadowSpread))));
    }
}

// The shade enlarged to the shadow's pixels, in black, in `area` of them.
void enlarge(const QImage& shade, qreal ratio, QImage& shadow, const QRect& area)
{
    const qreal scale = coarse / ratio;
    const Samples columns = samplesFor(shadow.width(), scale, 0, shade.width(), true);
    const Samples rows = samplesFor(shadow.height(), scale, 0, shade.height(), true);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto row = static_cast<std::size_t>(y);
        const uchar* above = shade.constScanLine(rows.first[row]);
        const uchar* below = shade.constScanLine(rows.second[row]);
        const int weight = rows.weight[row];
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const auto column = static_cast<std::size_t>(x);
            const int value = (sample(above, columns, column) * (256 - weight) + sample(below, columns, column) * weight
                               + (1 << 15))
                >> 16;
            out[x] = qRgba(0, 0, 0, value);
        }
    }
}

QRect shadowArea(const QImage& shade, const QImage& shadow, const QRect& coarsePixels)
{
    const qreal scale = coarse / shadow.devicePixelRatio();
    const Samples columns = samplesFor(shadow.width(), scale, 0, shade.width(), true);
    const Samples rows = samplesFor(shadow.height(), scale, 0, shade.height(), true);
    return samplingRect(columns, rows, coarsePixels);
}

// How far a change of the coverage reaches into the shade.
int blurReach(const QImage& shade)
{
    return dotmatrix::gaussianBlurReach(shadowBlur * coarse, std::max(shade.width(), shade.height()));
}

// Makes `area` of the coarse coverage again from `card`, and what it reaches
// of the shade and the shadow.
void redoShadow(const QImage& card, QImage& coverage, QImage& shade, QImage& shadow, const QRect& area)
{
    if (area.isEmpty())
        return;
    coarseCoverage(card, coverage, area);
    const int reach = blurReach(shade);
    const QRect blurred = area.adjusted(-reach, -reach, reach, reach) & shade.rect();
    dotmatrix::gaussianBlurAlphaArea(coverage, shade, blurred, shadowBlur * coarse);
    spread(shade, blurred);
    const QRect shown = shadowArea(shade, shadow, blurred);
    if (!shown.isEmpty())
        enlarge(shade, card.devicePixelRatio(), shadow, shown);
}

struct ShadowLayers {
    QImage coverage, shade, shadow;
};

ShadowLayers wholeShadow(const QImage& card)
{
    ShadowLayers layers;
    layers.coverage = QImage(coarseSize(card), QImage::Format_Alpha8);
    layers.shade = QImage(layers.coverage.size(), QImage::Format_Alpha8);
    layers.shadow = QImage(shadowPixels(card), QImage::Format_ARGB32_Premultiplied);
    layers.shadow.setDevicePixelRatio(card.devicePixelRatio());
    redoShadow(card, layers.coverage, layers.shade, layers.shadow, layers.coverage.rect());
    return layers;
}

// The bounds of the pixels of two 32-bit pictures of one size that `same` does not hold equal.
template <typename Same>
QRect boundsOfDifferences(const QImage& before, const QImage& after, Same same)
{
    const int width = after.width();
    const auto lineBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    int top = after.height(), bottom = -1, left = width, right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        // Most lines are the same: compared whole first.
        if (was == is || std::memcmp(was, is, lineBytes) == 0)
            continue;
        for (int x = 0; x < width; ++x) {
            if (same(was[x], is[x]))
                continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QImage shadow(const QImage& card)
{
    return wholeShadow(card).shadow;
}

const QImage& ShadowCache::shadowFor(const QImage& card)
{
    const bool sameGrid = !m_shadow.isNull() && m_card.size() == card.size()
        && m_card.devicePixelRatio() == card.devicePixelRatio() && m_card.format() == card.format()
        && card.format() == QImage::Format_ARGB32_Premultiplied;
    if (!sameGrid) {
        ShadowLayers layers = wholeShadow(card);
        m_coverage = std::move(layers.coverage);
        m_shade = std::move(layers.shade);
        m_shadow = std::move(layers.shadow);
    } else if (const QRect changed
               = boundsOfDifferences(m_card, card, [](QRgb a, QRgb b) { return qAlpha(a) == qAlpha(b); });
               !changed.isEmpty()) {
        redoShadow(card, m_coverage, m_shade, m_shadow, coarseArea(card, m_coverage, changed));
    }
    m_card = card;
    return m_shadow;
}

QRect changedPixels(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.format() != after.format()
        || before.devicePixelRatio() != after.devicePixelRatio() || before.depth() != 32)
        return after.rect();
    return boundsOfDifferences(before, after, [](QRgb a, QRgb b) { return a == b; });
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
        if (hovered) {
            const QRectF area = closeButtonArea(card);
            const QColor color = content.color.dotColor();
            if (backdrop)
                drawCloseButton(painter, backdrop->closeButton(area, devicePixelRatio, color), devicePixelRatio);
            else
                drawCloseButton(painter, closeButtonImage(area, devicePixelRatio, color), devicePixelRatio);
        }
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
