// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/TrayContrastEdge.h"

#include "Kelvane/traypicture/MenuBarContent.h"
#include "Kelvane/traypicture/TrayInk.h"

#include "TimerCoreKit/color/DisplayColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace TrayContrastEdge {

std::optional<QColor> edgeColor(const MenuBarContent& content)
{
    // The icon forms never draw a background.
    if (content.displayMode == MenuBarDisplayMode::Full && !content.color.backgroundIsEffectivelyTransparent())
        return std::nullopt;
    // As drawn: a known dark bar lifts it.
    const QColor lit = trayLitColor(content.panel,
                                    content.displayMode == MenuBarDisplayMode::Full
                                        ? content.color.dotColor()
                                        : content.phaseTint.value_or(content.primaryColor));
    if (content.panel && isLight(lit) == (*content.panel == platform::PanelShade::Dark))
        return std::nullopt;
    return edgeColorAround(lit);
}

QColor edgeColorAround(const QColor& lit)
{
    return isLight(lit) ? QColor(0, 0, 0, edgeAlpha) : QColor(255, 255, 255, edgeAlpha);
}

bool isLight(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // Above a fifth of white's luminance a dark rim stands out more than a light one.
    return DisplayColor::relativeLuminance(rgb.redF(), rgb.greenF(), rgb.blueF()) > 0.2;
}

int edgeWidth(qreal pixels)
{
    // One pixel in a common tray cell, two in one twice its size: a host that
    // scales the large picture down to its own size keeps a whole pixel.
    return std::max(1, static_cast<int>(std::lround(pixels / 22)));
}

void surround(QImage& image, int width, const QColor& color)
{
    if (width <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    // The rim covers the pixels within `width` right of or below a lit one:
    // from each lit pixel, `dy` rows down and up to `reach[dy]` columns right.
    std::vector<int> reach;
    for (int dy = 0; dy <= width; ++dy) {
        int dx = width;
        while (dx * dx + dy * dy > width * width)
            --dx;
        reach.push_back(dx);
    }
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const auto rowOf
        = [&](int y) { return covered.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w); };
    // The columns each row's marks fall within: the blend visits only those.
    std::vector<int> spanFirst(static_cast<std::size_t>(h), w);
    std::vector<int> spanEnd(static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Each run of lit pixels at once: digits and cards are mostly runs.
        for (int x = 0; x < w;) {
            if (qAlpha(line[x]) < litAlpha) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < w && qAlpha(line[x]) >= litAlpha)
                ++x;
            for (int dy = 0; dy <= width && y + dy < h; ++dy) {
                const int end = std::min(x + reach[static_cast<std::size_t>(dy)], w);
                std::fill(rowOf(y + dy) + first, rowOf(y + dy) + end, std::uint8_t{1});
                const auto row = static_cast<std::size_t>(y + dy);
                spanFirst[row] = std::min(spanFirst[row], first);
                spanEnd[row] = std::max(spanEnd[row], end);
            }
        }
    }
    // The picture over the rim.
    const QRgb edge = color.rgba64().premultiplied().toArgb32();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* marks = rowOf(y);
        QRgb* line = nullptr;
        const auto row = static_cast<std::size_t>(y);
        for (int x = spanFirst[row]; x < spanEnd[row]; ++x) {
            if (!marks[x])
                continue;
            if (!line)
                line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const QRgb p = line[x];
            // Most of the rim lies on clear pixels, some under opaque ones:
            // the blend below gives exactly these.
            if (p == 0) {
                line[x] = edge;
                continue;
            }
            if (qAlpha(p) == 255)
                continue;
            const int under = 255 - qAlpha(p);
            const auto over = [&](int top, int bottom) { return top + (bottom * under + 127) / 255; };
            line[x] = qRgba(over(qRed(p), qRed(edge)), over(qGreen(p), qGreen(edge)), over(qBlue(p), qBlue(edge)),
                            over(qAlpha(p), qAlpha(edge)));
        }
    }
}

} // namespace TrayContrastEdge
